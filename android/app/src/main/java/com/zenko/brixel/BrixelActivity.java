package com.zenko.brixel;

import android.Manifest;
import android.content.pm.PackageManager;
import android.os.Build;
import android.os.Bundle;

import org.libsdl.app.SDLActivity;

/** The game's activity: SDL's, loading the game's native libraries. */
public class BrixelActivity extends SDLActivity {
    private static final int NOTIFICATION_PERMISSION_REQUEST = 1201;

    /** In load order: libmain.so (the game, with SDL_mixer, SDL_ttf and SDL_image) needs libSDL2.so. */
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "main"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        askToNotify();
    }

    /**
     * From Android 13 a push message shows only with the player's leave, so it is asked for at
     * start, before the game's push registration (which waits for the cloud services). The game
     * plays the same either way; Android stops asking once the player has refused twice.
     */
    private void askToNotify() {
        if (Build.VERSION.SDK_INT < Build.VERSION_CODES.TIRAMISU) return;
        if (checkSelfPermission(Manifest.permission.POST_NOTIFICATIONS) == PackageManager.PERMISSION_GRANTED) return;
        requestPermissions(new String[] {Manifest.permission.POST_NOTIFICATIONS}, NOTIFICATION_PERMISSION_REQUEST);
    }

    @Override
    public void onRequestPermissionsResult(int requestCode, String[] permissions, int[] grantResults) {
        // The answer to this activity's own request is not SDL's to wait for.
        if (requestCode == NOTIFICATION_PERMISSION_REQUEST) return;
        super.onRequestPermissionsResult(requestCode, permissions, grantResults);
    }
}
