package tandemere.engine;

/** One envelope for {@link EnginePluginCallback#receiveFlatBufferWrapperObject}. */
public final class FlatBufferWrapper {
  /** One complete envelope. The client reads this field by name. */
  public final byte[] data;

  public FlatBufferWrapper(byte[] data) {
    this.data = data;
  }
}
