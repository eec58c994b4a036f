package androidx.core.content;

import android.content.Context;
import android.net.Uri;
import com.lumenhollow.dressup.standin.Recorder;
import java.io.File;

/** A stand-in for the support library's FileProvider: a content URI under its authority. */
public class FileProvider {
    public static Uri getUriForFile(Context context, String authority, File file) {
        Recorder.enter("androidx.core.content.FileProvider.getUriForFile", authority, file.getPath());
        if (context == null) throw new NullPointerException("context");
        return Uri.parse("content://" + authority + "/photos/" + file.getName());
    }
}
