package tandemere.engine;

/** The client's end of the bridge. The library hands one to the host's communicator as it starts. */
final class EngineAndroidCallback implements EnginePluginCallback {
  @Override
  public native void receiveFlatBufferWrapperObject(Object wrapper);

  /**
   * @deprecated receiveFlatBufferBytes is deprecated, use receiveFlatBufferWrapperObject instead. Passing a byte array to a function causes JNI memory leaks.
   */
  @Deprecated
  @Override
  public native void receiveFlatBufferBytes(byte[] bytes);
}
