package com.lumenhollow.dressup;

import android.app.Activity;

/**
 * The game's activity as the tests' VM has it. The phone's one extends the window library's
 * activity instead; both set currentActivity and hand the permission answers to native code.
 */
public class GameActivity extends Activity {
    public static GameActivity currentActivity;

    static native void permissionsAnswered(int requestCode, String[] permissions, int[] grantResults);

    @Override
    public void onRequestPermissionsResult(int requestCode, String[] permissions, int[] grantResults) {
        permissionsAnswered(requestCode, permissions, grantResults);
    }
}
