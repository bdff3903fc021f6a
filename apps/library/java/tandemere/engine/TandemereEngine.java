package tandemere.engine;

/**
 * The client, as tandemere.h describes it. A process has one at a time, and it belongs to the thread that made it.
 * Envelopes travel through the app's {@link AndroidEngineCommunicator}.
 */
public final class TandemereEngine implements AutoCloseable {
  /** In the order of TandemereDisplay. */
  public enum Display { NONE, OFFSCREEN, WINDOW }

  /** In the order of TandemereTouchAction. */
  public enum TouchAction { DOWN, MOVE, UP, CANCEL }

  /** The fields of TandemereOptions. Any text may be null, for its default. */
  public static final class Options {
    public String contentFolder;
    public String dataFolder;
    public String service;
    public String servicePublicKey;
    public int width = 540;
    public int height = 960;
    public Display display = Display.WINDOW;
  }

  static {
    System.loadLibrary("tandemere");
  }

  private long handle;

  /** Starts the client and registers it with the communicator. */
  public TandemereEngine(Options options) {
    handle = create(options.contentFolder, options.dataFolder, options.service, options.servicePublicKey,
        options.width, options.height, options.display.ordinal());
    if (handle == 0) {
      throw new IllegalStateException("The client did not start; its log says why.");
    }
  }

  /** Runs one frame. Returns false once the client wants to be closed. */
  public boolean frame() {
    return frame(handle);
  }

  /** How many frames a second the client would like to run. */
  public int frameRate() {
    return frameRate(handle);
  }

  public boolean resize(int width, int height) {
    return resize(handle, width, height);
  }

  /** The density, the pixels that notches and system bars cover on each side, and the on-screen keyboard's height. */
  public boolean describeScreen(float dpi, int left, int bottom, int right, int top, int keyboardHeight) {
    return describeScreen(handle, dpi, left, bottom, right, top, keyboardHeight);
  }

  public boolean pause(boolean paused) {
    return pause(handle, paused);
  }

  /** The position is in pixels from the bottom left. */
  public boolean touch(int finger, TouchAction action, float x, float y) {
    return touch(handle, finger, action.ordinal(), x, y);
  }

  public boolean key(String name, boolean down) {
    return key(handle, name, down);
  }

  @Override
  public void close() {
    destroy(handle);
    handle = 0;
  }

  private static native long create(String contentFolder, String dataFolder, String service, String servicePublicKey,
      int width, int height, int display);
  private static native void destroy(long handle);
  private static native boolean frame(long handle);
  private static native int frameRate(long handle);
  private static native boolean resize(long handle, int width, int height);
  private static native boolean describeScreen(
      long handle, float dpi, int left, int bottom, int right, int top, int keyboardHeight);
  private static native boolean pause(long handle, boolean paused);
  private static native boolean touch(long handle, int finger, int action, float x, float y);
  private static native boolean key(long handle, String name, boolean down);
}
