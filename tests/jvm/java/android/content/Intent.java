package android.content;

import android.net.Uri;
import android.os.Parcelable;
import com.lumenhollow.dressup.standin.Recorder;

/** A stand-in for Android's Intent: an action, its data, a type, flags and stream extras. */
public class Intent {
    public static final String ACTION_VIEW = "android.intent.action.VIEW";
    public static final String ACTION_SEND = "android.intent.action.SEND";
    public static final String ACTION_CHOOSER = "android.intent.action.CHOOSER";
    public static final String EXTRA_STREAM = "android.intent.extra.STREAM";
    public static final String EXTRA_INTENT = "android.intent.extra.INTENT";

    private final String action;
    private final Uri data;
    private String type;
    private int flags;
    private final java.util.Map<String, Object> extras = new java.util.TreeMap<>();

    public Intent(String action) {
        Recorder.enter("android.content.Intent.<init>", action);
        this.action = action;
        this.data = null;
    }

    public Intent setType(String type) {
        Recorder.enter("android.content.Intent.setType", type);
        this.type = type;
        return this;
    }

    public Intent putExtra(String name, Parcelable value) {
        Recorder.enter("android.content.Intent.putExtra", name, value);
        extras.put(name, value);
        return this;
    }

    public Intent addFlags(int flags) {
        Recorder.enter("android.content.Intent.addFlags", flags);
        this.flags |= flags;
        return this;
    }

    public static Intent createChooser(Intent target, CharSequence title) {
        Recorder.enter("android.content.Intent.createChooser", target, title);
        Intent chooser = new Intent(ACTION_CHOOSER);
        chooser.extras.put(EXTRA_INTENT, target);
        return chooser;
    }

    public Intent(String action, Uri uri) {
        Recorder.enter("android.content.Intent.<init>", action, uri);
        this.action = action;
        this.data = uri;
    }

    public String getAction() { return action; }
    public Uri getData() { return data; }

    @Override
    public String toString() {
        return "Intent { act=" + action + (data == null ? "" : " dat=" + data) + (type == null ? "" : " typ=" + type) +
               (flags == 0 ? "" : " flg=0x" + Integer.toHexString(flags)) + (extras.isEmpty() ? "" : " " + extras) + " }";
    }
}
