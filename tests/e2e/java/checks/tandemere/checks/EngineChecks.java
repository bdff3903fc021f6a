package tandemere.checks;

import java.util.concurrent.atomic.AtomicReference;
import tandemere.engine.TandemereEngine;

/**
 * Starts and drives the engine the wrong ways and prints, for each case, a line "CASE: " and what was thrown, or
 * "nothing". The test beside it states what each case must throw.
 */
public final class EngineChecks {
  public static void main(String[] arguments) throws Exception {
    if (arguments.length > 0 && arguments[0].equals("start")) {
      report("start", () -> new TandemereEngine(options()).close());
      return;
    }

    report("no options", () -> new TandemereEngine(null));
    report("no listener", () -> new TandemereEngine(new TandemereEngine.Options()));
    TandemereEngine.Options blind = options();
    blind.display = null;
    report("no display", () -> new TandemereEngine(blind));
    TandemereEngine.Options narrow = options();
    narrow.width = 0;
    report("width 0", () -> new TandemereEngine(narrow));
    TandemereEngine.Options nowhere = options();
    nowhere.contentFolder = "/no/such/folder";
    report("missing content", () -> new TandemereEngine(nowhere));

    TandemereEngine engine = new TandemereEngine(options());
    report("second engine", () -> new TandemereEngine(options()));
    report("frame on another thread", () -> onAnotherThread(engine::frame));
    report("resize on another thread", () -> onAnotherThread(() -> engine.resize(100, 100)));
    report("resize to 0", () -> engine.resize(0, 100));
    report("an unknown key", () -> engine.key("Nope", true));
    report("frame", () -> {
      if (!engine.frame()) {
        throw new AssertionError("the frame failed");
      }
    });
    report("close on another thread", () -> onAnotherThread(engine::close));
    engine.close();
    report("frame after close", engine::frame);
    report("a new engine after close", () -> new TandemereEngine(options()).close());
  }

  private interface Action {
    void run() throws Exception;
  }

  private static TandemereEngine.Options options() {
    TandemereEngine.Options options = new TandemereEngine.Options();
    options.display = TandemereEngine.Display.NONE;
    options.listener = envelope -> {};
    return options;
  }

  private static void onAnotherThread(Action action) throws Exception {
    AtomicReference<Throwable> thrown = new AtomicReference<>();
    Thread thread = new Thread(() -> {
      try {
        action.run();
      } catch (Throwable failure) {
        thrown.set(failure);
      }
    });
    thread.start();
    thread.join();
    if (thrown.get() instanceof Exception) {
      throw (Exception) thrown.get();
    }
    if (thrown.get() != null) {
      throw (Error) thrown.get();
    }
  }

  private static void report(String name, Action action) {
    String outcome = "nothing";
    try {
      action.run();
    } catch (Throwable thrown) {
      outcome = thrown.getClass().getName() + ": " + thrown.getMessage();
    }
    System.out.println(name + ": " + outcome);
  }
}
