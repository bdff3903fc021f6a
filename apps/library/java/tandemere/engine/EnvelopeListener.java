package tandemere.engine;

/** Receives the envelopes that the client sends. */
public interface EnvelopeListener {
  /**
   * Called with one complete envelope, which the listener may keep. It runs on whichever thread sends: usually the one
   * that runs the frames, but a forwarded log line may come from any. Return quickly, and call nothing of the engine
   * from here except the delivery of envelopes.
   */
  void onEnvelope(byte[] envelope);
}
