package tandemere.engine;

/** How the app hands envelopes to the client, from any thread. */
public interface EnginePluginCallback {
  /** The wrapper is any object with a field {@code byte[] data} that holds one complete envelope. */
  void receiveFlatBufferWrapperObject(Object wrapper);

  /** The older form, which takes the envelope's bytes directly. */
  void receiveFlatBufferBytes(byte[] bytes);
}
