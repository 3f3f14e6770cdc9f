package org.ruckwerk;

import java.util.ArrayList;
import java.util.List;

// The test double of the phone's platform class: every method the game calls records how it was reached
// (name and signature) with its arguments, and the answers come back through the natives from new Java
// threads, as the phone's services answer.
public final class PlatformBridge {
  private static final StringBuilder calls = new StringBuilder();
  private static final List<Thread> answers = new ArrayList<>();

  private PlatformBridge() {}

  private static synchronized void record(String call) {
    calls.append(call).append('\n');
  }

  // The calls recorded so far, one a line; the record starts again empty.
  public static synchronized String takeCalls() {
    final String taken = calls.toString();
    calls.setLength(0);
    return taken;
  }

  // A text as Java holds it: printable ASCII as it is, every other character as its code point, so a
  // test sees exactly which characters arrived.
  static String show(String text) {
    if (text == null) return "null";
    final StringBuilder shown = new StringBuilder();
    text.codePoints().forEach(c -> {
      if (c >= 0x20 && c < 0x7F) shown.appendCodePoint(c);
      else shown.append(String.format("<U+%04X>", c));
    });
    return shown.toString();
  }

  private static void answer(Runnable work) {
    final Thread thread = new Thread(work, "platform-answer");
    synchronized (answers) {
      answers.add(thread);
    }
    thread.start();
  }

  // Waits until every answer thread has finished.
  public static void joinAnswers() throws InterruptedException {
    while (true) {
      final Thread next;
      synchronized (answers) {
        if (answers.isEmpty()) return;
        next = answers.remove(0);
      }
      next.join();
    }
  }

  // Whether a live thread has this name (the bridge names the native threads it attaches).
  public static boolean hasThread(String name) {
    return Thread.getAllStackTraces().keySet().stream().anyMatch(t -> t.getName().equals(name));
  }

  public static String getConfig(int key) {
    record("getConfig(I)Ljava/lang/String; " + key);
    switch (key) {
      case 1: return "app-7";
      case 2: return "http://127.0.0.1:9/board";
      case 3: return "x\uD83D";  // a lone high surrogate
      default: return null;
    }
  }

  public static String me() {
    record("me()Ljava/lang/String;");
    return "{\"id\":\"42\",\"name\":\"M\u00E4dchen \u52C7\u8005 \uD83D\uDE00\",\"picture\":\"\"}";
  }

  public static boolean isLogin() {
    record("isLogin()Z");
    return true;
  }

  public static void login() {
    record("login()V");
    answer(() -> sns(3, true, 1));
  }

  public static void logout() { record("logout()V"); }
  public static void showBanner(int position) { record("showBanner(I)V " + position); }
  public static void closeBanner() { record("closeBanner()V"); }
  public static void showFullAd(String placement) { record("showFullAd(Ljava/lang/String;)V " + show(placement)); }

  // Answers twice, as a faulty advert service might: the game must reward once.
  public static void showRewardAd(int id) {
    record("showRewardAd(I)V " + id);
    answer(() -> {
      rr(true, id);
      rr(true, id);
    });
  }

  public static String cacheUrl(String address) {
    record("cacheUrl(Ljava/lang/String;)Ljava/lang/String; " + show(address));
    return "/cache/\u52C7\uD83D\uDE00.png";
  }

  public static void cacheUrl(int tag, String address) {
    record("cacheUrl(ILjava/lang/String;)V " + tag + " " + show(address));
    answer(() -> url(tag, true, "/cache/\u52C7\uD83D\uDE00.png"));
  }

  public static void pauseGame() { record("pauseGame()V"); }
  public static void rate() { record("rate()V"); }
  public static void onQuit() { record("onQuit()V"); }
  public static void UM_startLevel(String level) { record("UM_startLevel(Ljava/lang/String;)V " + show(level)); }
  public static void UM_finishLevel(String level) { record("UM_finishLevel(Ljava/lang/String;)V " + show(level)); }
  public static void UM_failLevel(String level) { record("UM_failLevel(Ljava/lang/String;)V " + show(level)); }
  public static void UM_onEvent(String event) { record("UM_onEvent(Ljava/lang/String;)V " + show(event)); }

  public static void UM_onEvent(String event, String value) {
    record("UM_onEvent(Ljava/lang/String;Ljava/lang/String;)V " + show(event) + " " + show(value));
  }

  // Calls every native once from a Java thread and records each one that is not bound.
  public static void callEveryNative() {
    answer(() -> {
      tryNative("rr", () -> rr(false, 99));
      tryNative("sns", () -> sns(0, false, 2));
      tryNative("url", () -> url(5, false, null));
      tryNative("lb", () -> lb(true, false, "a", null));
      tryNative("sr", () -> sr(1, true, "b"));
      tryNative("aws", () -> aws(1, "c"));
      tryNative("awc", () -> awc(2, "d"));
      tryNative("awd", () -> awd(3, "e"));
      tryNative("lar", () -> lar("f", true));
      tryNative("nd", () -> nd("g"));
    });
  }

  private static void tryNative(String name, Runnable call) {
    try {
      call.run();
    } catch (UnsatisfiedLinkError unbound) {
      record("unbound " + name);
    }
  }

  static native void rr(boolean ok, int id);
  static native void sns(int code, boolean ok, int kind);
  static native void url(int tag, boolean ok, String path);
  static native void lb(boolean a, boolean b, String c, String d);
  static native void sr(int a, boolean b, String c);
  static native void aws(int a, String b);
  static native void awc(int a, String b);
  static native void awd(int a, String b);
  static native void lar(String a, boolean b);
  static native void nd(String a);
}
