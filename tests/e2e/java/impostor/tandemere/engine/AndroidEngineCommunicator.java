package tandemere.engine;

/** A communicator written by hand with a wrong signature, placed before the library's on the class path. */
public final class AndroidEngineCommunicator {
  private static final AndroidEngineCommunicator INSTANCE = new AndroidEngineCommunicator();

  public static AndroidEngineCommunicator getInstance() {
    return INSTANCE;
  }

  public void setCallback(Object callback) {}

  public void engineSendEventMessageBytes(byte[] bytes) {}

  void setListener(EnvelopeListener listener) {}
}
