package android.graphics;

import com.lumenhollow.dressup.standin.Recorder;
import java.util.Arrays;

/** A stand-in for Android's BitmapFactory: takes PNGs only, null for anything else. */
public final class BitmapFactory {
    private static final byte[] SIGNATURE = {(byte) 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

    private BitmapFactory() {}

    public static Bitmap decodeByteArray(byte[] data, int offset, int length) {
        Recorder.enter("android.graphics.BitmapFactory.decodeByteArray", "byte[" + data.length + "]", offset, length);
        if (offset < 0 || length < 0 || offset + length > data.length)
            throw new ArrayIndexOutOfBoundsException("length=" + data.length + "; regionStart=" + offset
                                                     + "; regionLength=" + length);
        byte[] png = Arrays.copyOfRange(data, offset, offset + length);
        if (png.length < 24 || !Arrays.equals(Arrays.copyOf(png, 8), SIGNATURE)) return null;
        return new Bitmap(png, be32(png, 16), be32(png, 20));
    }

    private static int be32(byte[] b, int at) {
        return (b[at] & 0xff) << 24 | (b[at + 1] & 0xff) << 16 | (b[at + 2] & 0xff) << 8 | (b[at + 3] & 0xff);
    }
}
