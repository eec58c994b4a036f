package android.app;

import android.content.Context;
import com.lumenhollow.dressup.standin.Recorder;

/** A stand-in for Android's Activity: permission requests are answered as the test said. */
public class Activity extends Context {
    public final void requestPermissions(String[] permissions, int requestCode) {
        Recorder.enter("android.app.Activity.requestPermissions", String.join(",", permissions), requestCode);
        String answer = Recorder.permissionAnswer();
        if (answer.equals("hold")) return;
        boolean grant = answer.equals("grant");
        int[] results = new int[permissions.length];
        for (int i = 0; i < permissions.length; ++i) results[i] = grant ? 0 : -1;
        // The player answers later, on the UI thread; only then is the permission held.
        Recorder.answerLater(() -> {
            if (grant)
                for (String p : permissions) Recorder.grant(p);
            onRequestPermissionsResult(requestCode, permissions, results);
        });
    }

    public void onRequestPermissionsResult(int requestCode, String[] permissions, int[] grantResults) {}
}
