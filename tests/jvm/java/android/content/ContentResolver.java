package android.content;

/** A stand-in for Android's ContentResolver: only a token the media store is handed. */
public class ContentResolver {
    @Override
    public String toString() { return "ContentResolver"; }
}
