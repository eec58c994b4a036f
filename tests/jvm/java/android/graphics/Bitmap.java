package android.graphics;

/** A stand-in for Android's Bitmap: the PNG it was decoded from, and its size. */
public final class Bitmap {
    final byte[] png;
    private final int width, height;

    Bitmap(byte[] png, int width, int height) {
        this.png = png;
        this.width = width;
        this.height = height;
    }

    public int getWidth() { return width; }
    public int getHeight() { return height; }
    /** The PNG bytes, for the stand-in media store. */
    public byte[] pngBytes() { return png.clone(); }
}
