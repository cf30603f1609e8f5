package com.zenko.plugin.util;

import android.app.Activity;
import com.zenko.brixel.standins.StandIns;

/**
 * Test stand-in of the plugin's country lookup: answers "country" during the request, later from
 * a thread of its own, never, or throws (also exceptions that cannot be described), as "answer"
 * says.
 */
public class DeviceUtil {
    private final IFGetCountry listener;

    public DeviceUtil(Activity activity, IFGetCountry listener) {
        if (activity == null || listener == null) throw new NullPointerException("activity and listener are needed");
        this.listener = listener;
    }

    public void getCountryCode(boolean isRequestPermission) {
        StandIns.record("getCountryCode " + isRequestPermission);
        String country = StandIns.get("country", "US");
        switch (StandIns.get("answer", "during")) {
            case "thread":
                new Thread(() -> listener.ongetCountry(country), "plugin-country").start();
                break;
            case "never":
                break;
            case "throw":
                throw new IllegalStateException("no telephony service");
            case "throw-undescribable":
                throw new UndescribableException();
            case "throw-without-description":
                throw new NamelessException();
            default:
                listener.ongetCountry(country);
        }
    }

    static final class UndescribableException extends RuntimeException {
        @Override
        public String toString() {
            throw new IllegalStateException("cannot describe myself");
        }
    }

    static final class NamelessException extends RuntimeException {
        @Override
        public String toString() {
            return null;
        }
    }
}
