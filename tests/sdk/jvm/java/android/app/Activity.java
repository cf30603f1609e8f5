package android.app;

import android.content.Context;
import android.content.Intent;
import com.zenko.brixel.standins.StandIns;

/** Test stand-in of the platform class: intents are recorded, or refused when a test says so. */
public class Activity extends Context {
    public void startActivity(Intent intent) {
        if (StandIns.get("intents", "taken").equals("refused"))
            throw new IllegalStateException("No Activity found to handle " + intent);
        StandIns.record("startActivity " + intent);
    }
}
