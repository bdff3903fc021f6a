package tandemere.sample;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.HexFormat;
import java.util.List;
import tandemere.engine.AndroidEngineCommunicator;
import tandemere.engine.EnginePluginCallback;
import tandemere.engine.TandemereEngine;

/**
 * The least that a Java app does to host the client: it delivers the envelopes in the given files from a thread of its
 * own, runs a frame, and prints each envelope that comes back in hexadecimal.
 *
 * <p>Usage: {@code java -Djava.library.path=. -jar tandemere-java-host.jar [--bytes] FILE...}, where {@code --bytes}
 * picks the older entry point.
 */
public final class SampleHost {
  private record Wrapper(byte[] data) {}

  public static void main(String[] arguments) throws IOException, InterruptedException {
    List<String> files = new ArrayList<>(List.of(arguments));
    boolean asBytes = files.remove("--bytes");
    List<byte[]> envelopes = new ArrayList<>();
    for (String file : files) {
      envelopes.add(Files.readAllBytes(Path.of(file)));
    }

    AndroidEngineCommunicator communicator = AndroidEngineCommunicator.getInstance();
    communicator.setListener(envelope -> System.out.println(HexFormat.of().formatHex(envelope)));

    TandemereEngine.Options options = new TandemereEngine.Options();
    options.display = TandemereEngine.Display.NONE;
    try (TandemereEngine engine = new TandemereEngine(options)) {
      Thread appThread = new Thread(() -> deliver(communicator.callback(), envelopes, asBytes));
      appThread.start();
      appThread.join();
      engine.frame();
    }
  }

  private static void deliver(EnginePluginCallback client, List<byte[]> envelopes, boolean asBytes) {
    for (byte[] envelope : envelopes) {
      if (asBytes) {
        client.receiveFlatBufferBytes(envelope);
      } else {
        client.receiveFlatBufferWrapperObject(new Wrapper(envelope));
      }
    }
  }
}
