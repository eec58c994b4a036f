package android.provider;

import android.content.ContentResolver;
import android.graphics.Bitmap;
import com.lumenhollow.dressup.standin.Recorder;
import java.io.File;
import java.io.IOException;
import java.nio.file.Files;

/** A stand-in for Android's MediaStore: images go into the test's gallery folder. */
public final class MediaStore {
    private MediaStore() {}

    public static final class Images {
        private Images() {}

        public static final class Media {
            private static int inserted = 0;

            private Media() {}

            /** Like Android's, a failure gives null rather than an exception. */
            public static String insertImage(ContentResolver cr, Bitmap source, String title, String description) {
                Recorder.enter("android.provider.MediaStore$Images$Media.insertImage", cr, source == null ? null
                               : source.getWidth() + "x" + source.getHeight(), title, description);
                File gallery = Recorder.gallery();
                if (cr == null || source == null || gallery == null) return null;
                int n;
                synchronized (Media.class) {
                    n = ++inserted;
                }
                try {
                    Files.createDirectories(gallery.toPath());
                    Files.write(new File(gallery, "image-" + n + ".png").toPath(), source.pngBytes());
                } catch (IOException e) {
                    return null;
                }
                return "content://media/external/images/media/" + n;
            }
        }
    }
}
