package com.zenko.plugin.util;

import android.app.Activity;
import com.zenko.brixel.standins.StandIns;

/** Test stand-in of network A's native ads: the outcome ("fill") comes from a thread of its own. */
public class MyAdsNetA {
    private final IFMyAdsNetA listener;

    public MyAdsNetA(Activity activity, IFMyAdsNetA listener) {
        if (activity == null || listener == null) throw new NullPointerException("activity and listener are needed");
        this.listener = listener;
    }

    public void showNative(String nativeId, float x, float y, float w, float h) {
        StandIns.record("showNative " + nativeId + " " + x + " " + y + " " + w + " " + h);
        boolean fill = StandIns.get("fill", "yes").equals("yes");
        new Thread(() -> {
            if (fill) listener.onNativeLoaded();
            else listener.onNativeLoadFail("no fill");
        }, "plugin-native").start();
    }

    public void hideNative() {
        StandIns.record("hideNative");
    }
}
