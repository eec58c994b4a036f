package com.lumenhollow.dressup.standin;

import java.io.File;
import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Set;

/**
 * What the stand-in Android classes did, in order, and what a test told them to do. Only the
 * tests' Java VM has these classes; nothing here ships.
 */
public final class Recorder {
    private static final List<String> calls = new ArrayList<>();
    private static final Set<String> throwing = new HashSet<>();
    private static final Set<String> granted = new HashSet<>();
    private static final List<Thread> answering = new ArrayList<>();
    private static String permissionAnswer = "grant";
    private static File gallery;
    // While set, the player is still reading the request: no answer is given until she taps.
    private static final Object player = new Object();
    private static boolean playerReading = false;

    private Recorder() {}

    /** Records a call ("android.net.Uri.parse https://a"), then throws if a test said so. */
    public static synchronized void enter(String member, Object... args) {
        StringBuilder line = new StringBuilder(member);
        for (Object a : args) line.append(' ').append(a);
        calls.add(line.toString());
        if (throwing.contains(member)) throw new IllegalStateException("the test told " + member + " to throw");
    }

    public static synchronized String[] calls() { return calls.toArray(new String[0]); }
    public static synchronized void clear() {
        calls.clear();
        throwing.clear();
        granted.clear();
        permissionAnswer = "grant";
        letThePlayerAnswer();
    }

    /** The player reads the request before she answers: answers wait for letThePlayerAnswer. */
    public static void holdThePlayer() {
        synchronized (player) {
            playerReading = true;
        }
    }
    public static void letThePlayerAnswer() {
        synchronized (player) {
            playerReading = false;
            player.notifyAll();
        }
    }
    private static void waitForThePlayer() throws InterruptedException {
        synchronized (player) {
            while (playerReading) player.wait();
        }
    }
    public static synchronized void throwIn(String member) { throwing.add(member); }

    public static synchronized void setGallery(String folder) { gallery = new File(folder); }
    public static synchronized File gallery() { return gallery; }

    /** "grant", "deny", or "hold" (no answer until the test gives one). */
    public static synchronized void answerPermissionsWith(String answer) { permissionAnswer = answer; }
    public static synchronized String permissionAnswer() { return permissionAnswer; }
    public static synchronized void grant(String permission) { granted.add(permission); }
    public static synchronized boolean isGranted(String permission) { return granted.contains(permission); }

    /**
     * Answers off the caller's thread, as Android's UI thread does: one answer after another, in
     * the order they were asked, since that thread is a single one.
     */
    public static synchronized void answerLater(Runnable answer) {
        Thread before = answering.isEmpty() ? null : answering.get(answering.size() - 1);
        Thread t = new Thread(() -> {
            try {
                if (before != null) before.join();
                waitForThePlayer();
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
                return;
            }
            answer.run();
        }, "stand-in UI thread");
        answering.add(t);
        t.start();
    }
    /** Waits for every answer handed to the activity so far. */
    public static void awaitAnswers() throws InterruptedException {
        List<Thread> ts;
        synchronized (Recorder.class) {
            ts = new ArrayList<>(answering);
            answering.clear();
        }
        for (Thread t : ts) t.join();
    }
}
