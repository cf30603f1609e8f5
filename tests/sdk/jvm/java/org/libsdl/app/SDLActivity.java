package org.libsdl.app;

import android.app.Activity;
import android.content.Context;
import com.zenko.brixel.standins.StandIns;

/** Test stand-in of the player class: hands out its one activity, none, or fails, as a test says. */
public class SDLActivity extends Activity {
    private static final SDLActivity running = new SDLActivity();

    public static Context getContext() {
        switch (StandIns.get("activity", "running")) {
            case "none":
                return null;
            case "failing":
                throw new IllegalStateException("the activity is gone");
            default:
                return running;
        }
    }
}
