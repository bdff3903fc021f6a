package tandemere.engine;

/** How the app hands envelopes to the client, from any thread. Each is handled in the next frame. */
public interface EnginePluginCallback {
  /**
   * The wrapper is any object with a field {@code byte[] data} that holds one complete envelope, such as a
   * {@link FlatBufferWrapper}.
   */
  void receiveFlatBufferWrapperObject(Object wrapper);

  /** The older form, which takes the envelope's bytes directly. */
  void receiveFlatBufferBytes(byte[] bytes);
}
