package android.os;

/** A stand-in for Android's Parcelable: what an intent's extras may carry. */
public interface Parcelable {}
