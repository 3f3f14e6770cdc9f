package org.ruckwerk.test;

// A platform class that lacks most of what the game calls, answers null, throws, or has the wrong
// signatures: what an older or broken Java layer gives the bridge.
public final class SparsePlatformBridge {
  private SparsePlatformBridge() {}

  public static String getConfig(int key) { return null; }
  public static String me() { throw new IllegalStateException("no account service"); }
  public static boolean isLogin() { throw new IllegalStateException("no account service"); }
  public static void login() { throw new UnsupportedOperationException("no login"); }
  public static void showBanner(String position) {}
  public static int cacheUrl(String address) { return 0; }

  static native void rr(boolean ok, int id);
  static native void sns(String code);
}
