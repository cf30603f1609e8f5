package com.zenko.plugin.util;

import android.app.Activity;
import com.zenko.brixel.standins.StandIns;

/** Test stand-in of the plugin's vibration. */
public class GameUtil {
    public static void vibrate(Activity activity, int length, int amplitude) {
        if (activity == null) throw new NullPointerException("activity");
        StandIns.record("vibrate " + length + " " + amplitude);
    }
}
