package android.content;

import com.lumenhollow.dressup.standin.Recorder;

/** A stand-in for Android's Context: the members the game reaches through an activity. */
public abstract class Context {
    private final ContentResolver resolver = new ContentResolver();

    public ContentResolver getContentResolver() {
        Recorder.enter("android.content.Context.getContentResolver");
        return resolver;
    }

    public void startActivity(Intent intent) {
        Recorder.enter("android.content.Context.startActivity", intent);
        if (intent == null) throw new NullPointerException("intent");
    }

    public int checkSelfPermission(String permission) {
        Recorder.enter("android.content.Context.checkSelfPermission", permission);
        return Recorder.isGranted(permission) ? 0 : -1;  // PERMISSION_GRANTED, PERMISSION_DENIED
    }
}
