package tandemere.engine;

/**
 * The app's end of the bridge, one for the process. As it starts, the client finds this class by name, takes the
 * communicator from {@link #getInstance}, registers its callback with {@link #setCallback} and sends each of its
 * envelopes to {@link #engineSendEventMessageBytes}, which hands it to the listener of the running
 * {@link TandemereEngine}. An app delivers its envelopes to {@link #callback()}.
 */
public final class AndroidEngineCommunicator {
  private static final AndroidEngineCommunicator INSTANCE = new AndroidEngineCommunicator();
  private static final EnvelopeListener NOBODY = envelope -> {};

  private volatile EnginePluginCallback callback;
  private volatile EnvelopeListener listener = NOBODY;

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
    listener.onEnvelope(bytes);
  }

  /** Where the app delivers envelopes, from any thread. Null until a client has started. */
  public EnginePluginCallback callback() {
    return callback;
  }

  /** Null stops the delivery. */
  void setListener(EnvelopeListener listener) {
    this.listener = listener != null ? listener : NOBODY;
  }
}
