package android.net;

import android.os.Parcelable;
import com.lumenhollow.dressup.standin.Recorder;

/** A stand-in for Android's Uri: the address as given. */
public final class Uri implements Parcelable {
    private final String text;

    private Uri(String text) { this.text = text; }

    public static Uri parse(String uriString) {
        Recorder.enter("android.net.Uri.parse", uriString);
        if (uriString == null) throw new NullPointerException("uriString");
        return new Uri(uriString);
    }

    @Override
    public String toString() { return text; }
}
