package tandemere.engine;

/**
 * The client, as tandemere.h describes it. A process has one at a time, and it belongs to the thread that made it:
 * call its methods on that thread only. Envelopes travel through the {@link AndroidEngineCommunicator}: the app
 * delivers to its {@link AndroidEngineCommunicator#callback() callback}, from any thread, and the client's reach the
 * listener of the options.
 *
 * <p>A call that the client refuses, such as one from another thread or one after {@link #close}, throws an
 * {@link IllegalStateException} that gives the reason.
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
    /** Required: where the client's envelopes go, from the moment it starts. */
    public EnvelopeListener listener;
  }

  static {
    System.loadLibrary("tandemere");
  }

  private static TandemereEngine running;

  private long handle;

  /** The library's version, such as "1.0.0". */
  public static String version() {
    return nativeVersion();
  }

  /**
   * Starts the client and registers it with the communicator; the client then waits for the app's handshake.
   *
   * @throws IllegalArgumentException without options, a listener or a display
   * @throws IllegalStateException when the client cannot start, with the reason
   */
  public TandemereEngine(Options options) {
    if (options == null) {
      throw new IllegalArgumentException("The engine needs options.");
    }
    if (options.listener == null) {
      throw new IllegalArgumentException("The options need a listener for the client's envelopes.");
    }
    if (options.display == null) {
      throw new IllegalArgumentException("The options need a display.");
    }
    synchronized (TandemereEngine.class) {
      if (running != null) {
        throw new IllegalStateException("The process already has a client.");
      }
      AndroidEngineCommunicator communicator = AndroidEngineCommunicator.getInstance();
      communicator.setListener(options.listener);
      try {
        handle = create(options.contentFolder, options.dataFolder, options.service, options.servicePublicKey,
            options.width, options.height, options.display.ordinal());
      } catch (RuntimeException | Error failure) {
        communicator.setListener(null);
        throw failure;
      }
      running = this;
    }
  }

  /** Runs one frame. Returns false once the client wants to be closed. */
  public boolean frame() {
    return frame(open());
  }

  /** How many frames a second the client would like to run. */
  public int frameRate() {
    return frameRate(open());
  }

  public void resize(int width, int height) {
    resize(open(), width, height);
  }

  /** The density, the pixels that notches and system bars cover on each side, and the on-screen keyboard's height. */
  public void describeScreen(float dpi, int left, int bottom, int right, int top, int keyboardHeight) {
    describeScreen(open(), dpi, left, bottom, right, top, keyboardHeight);
  }

  /** Tells the client that the app has left, or come back to, the foreground. */
  public void pause(boolean paused) {
    pause(open(), paused);
  }

  /** The position is in pixels from the bottom left. */
  public void touch(int finger, TouchAction action, float x, float y) {
    touch(open(), finger, action.ordinal(), x, y);
  }

  /** Keys go by name: "W", "Digit1", "Space", "LeftArrow"; a name that it doesn't know throws. */
  public void key(String name, boolean down) {
    key(open(), name, down);
  }

  /** Shuts the client down; its last envelopes reach the listener during this call. Closing twice does nothing. */
  @Override
  public void close() {
    if (handle == 0) {
      return;
    }
    destroy(handle);
    handle = 0;
    synchronized (TandemereEngine.class) {
      AndroidEngineCommunicator.getInstance().setListener(null);
      running = null;
    }
  }

  private long open() {
    if (handle == 0) {
      throw new IllegalStateException("The client has been closed.");
    }
    return handle;
  }

  private static native String nativeVersion();
  private static native long create(String contentFolder, String dataFolder, String service, String servicePublicKey,
      int width, int height, int display);
  private static native void destroy(long handle);
  private static native boolean frame(long handle);
  private static native int frameRate(long handle);
  private static native void resize(long handle, int width, int height);
  private static native void describeScreen(
      long handle, float dpi, int left, int bottom, int right, int top, int keyboardHeight);
  private static native void pause(long handle, boolean paused);
  private static native void touch(long handle, int finger, int action, float x, float y);
  private static native void key(long handle, String name, boolean down);
}
