package tandemere.engine;

import java.util.function.Consumer;

/** The app's end of the bridge. The library finds this class, and its first three methods, by name. */
public final class AndroidEngineCommunicator {
  private static final AndroidEngineCommunicator INSTANCE = new AndroidEngineCommunicator();

  private volatile EnginePluginCallback callback;
  private volatile Consumer<byte[]> listener = envelope -> {};

  private AndroidEngineCommunicator() {}

  public static AndroidEngineCommunicator getInstance() {
    return INSTANCE;
  }

  /** Called by the client as it starts. */
  public void setCallback(EnginePluginCallback callback) {
    this.callback = callback;
  }

  /** Called by the client with each envelope, on whichever thread sends it. */
  public void engineSendEventMessageBytes(byte[] bytes) {
    listener.accept(bytes);
  }

  /** Null until the client has started. */
  public EnginePluginCallback callback() {
    return callback;
  }

  public void setListener(Consumer<byte[]> listener) {
    this.listener = listener;
  }
}
