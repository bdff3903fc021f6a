package tandemere.sample;

import com.google.flatbuffers.FlatBufferBuilder;
import java.io.BufferedReader;
import java.io.IOException;
import java.io.InputStreamReader;
import java.nio.ByteBuffer;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.HexFormat;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.UUID;
import java.util.concurrent.ConcurrentLinkedQueue;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.function.Predicate;
import tandemere.engine.AndroidEngineCommunicator;
import tandemere.engine.EnginePluginCallback;
import tandemere.engine.FlatBufferWrapper;
import tandemere.engine.TandemereEngine;
import tandemere.v1.MessageEnvelope;
import tandemere.v1.MessagePayload;
import tandemere.v1.MessageType;
import tandemere.v1.avatar.avatar_appearance.Appearance;
import tandemere.v1.avatar.avatar_appearance.AppearanceV1;
import tandemere.v1.avatar.avatar_appearance.AvatarComponent;
import tandemere.v1.avatar.avatar_appearance.ComponentType;
import tandemere.v1.avatar.update_avatar_appearances.AccountAppearance;
import tandemere.v1.common.ErrorResponse;
import tandemere.v1.common.Id;
import tandemere.v1.common.Vector3;
import tandemere.v1.config.BuildType;
import tandemere.v1.space.MediaStatus;
import tandemere.v1.space.SpaceInstanceParticipant;
import tandemere.v1.space.SpaceType;
import tandemere.v1.space.connection_status_changed_event.ConnectionState;
import tandemere.v1.space.connection_status_changed_event.ConnectionStatusChangedEvent;
import tandemere.v1.space.get_tuvlet_positions.TuvletPosition;
import tandemere.v1.space.update_display_names.AccountDisplayName;

/**
 * A Java host that builds and reads every envelope with the generated message classes. It starts the client, does
 * the handshake and, given an account, joins the plaza, names everyone and dresses its user, takes a snapshot of its
 * avatar, walks, waits until it sees the other accounts, and logs out. Each step prints a line that begins with
 * "step"; each envelope of the client, a line "envelope" and its bytes in hexadecimal. A step that fails ends the
 * program with status 1.
 *
 * <p>Usage: {@code java -Djava.library.path=LIBRARY_FOLDER -jar tandemere-java-host.jar [OPTION]...}
 *
 * <pre>
 *   --service HOST:PORT   the realtime service; by default the one on this machine
 *   --account ID          join the plaza as this user; without it the program ends after the handshake
 *   --room ID             the space instance; "java-plaza" by default
 *   --meet ID             another account to wait for in the plaza, as often as needed
 *   --snapshot FILE       where to save the avatar's picture
 *   --stay                stay in the plaza, once everyone has been met, until standard input ends
 *   --deliver FILE        after the handshake, deliver the file's bytes as an envelope, as often as needed
 *   --bytes               deliver through the older entry point, which takes the bytes directly
 * </pre>
 */
public final class SampleHost {
  private static final String PLAZA = "00000000-0000-4000-8000-000000000001";
  private static final double PATIENCE_SECONDS = 60;

  private final ConcurrentLinkedQueue<byte[]> inbox = new ConcurrentLinkedQueue<>();
  private final List<MessageEnvelope> unanswered = new ArrayList<>();
  /** The app's own thread, from which it delivers envelopes. */
  private final ExecutorService app = Executors.newSingleThreadExecutor();
  private final boolean asBytes;
  private TandemereEngine engine;

  private SampleHost(boolean asBytes) {
    this.asBytes = asBytes;
  }

  public static void main(String[] arguments) throws Exception {
    Map<String, List<String>> options = parse(arguments);
    SampleHost host = new SampleHost(options.containsKey("--bytes"));
    try {
      host.run(options);
    } catch (StepFailed failure) {
      System.out.println("step failed: " + failure.getMessage());
      System.exit(1);
    } finally {
      host.app.shutdown();
    }
  }

  private void run(Map<String, List<String>> options) throws Exception {
    TandemereEngine.Options settings = new TandemereEngine.Options();
    settings.service = first(options, "--service", null);
    settings.display = TandemereEngine.Display.OFFSCREEN;
    settings.width = 180;
    settings.height = 320;
    settings.listener = envelope -> {
      System.out.println("envelope " + HexFormat.of().formatHex(envelope));
      inbox.add(envelope);
    };
    try (TandemereEngine started = new TandemereEngine(settings)) {
      engine = started;
      System.out.println("step started version " + TandemereEngine.version());
      handshake();
      for (String file : options.getOrDefault("--deliver", List.of())) {
        deliver(Files.readAllBytes(Path.of(file)));
      }
      runFrames(1, any -> false);

      String account = first(options, "--account", null);
      if (account != null) {
        visitThePlaza(account, first(options, "--room", "java-plaza"), options.getOrDefault("--meet", List.of()),
            first(options, "--snapshot", null), options.containsKey("--stay"));
      }
    }
    System.out.println("step closed");
  }

  private void handshake() {
    FlatBufferBuilder builder = new FlatBufferBuilder(1024);
    int engineConfig = tandemere.v1.config.set_engine_config.Request.createRequest(
        builder, BuildType.PreDev, builder.createString("tandemere-sample"));
    MessageEnvelope configured = ask(builder, MessagePayload.tandemere_v1_config_set_engine_config_Request,
        engineConfig, MessagePayload.tandemere_v1_config_set_engine_config_Response);
    tandemere.v1.config.set_engine_config.Response engineAnswer = (tandemere.v1.config.set_engine_config.Response)
        configured.payload(new tandemere.v1.config.set_engine_config.Response());
    expectOk(engineAnswer.result() == tandemere.v1.config.set_engine_config.Result.OK, "set_engine_config");

    builder = new FlatBufferBuilder(1024);
    int appConfig = tandemere.v1.config.set_sim_app_config.Request.createRequest(
        builder, builder.createString("tandemere-sample"), false);
    MessageEnvelope chosen = ask(builder, MessagePayload.config_set_sim_app_config_Request, appConfig,
        MessagePayload.config_set_sim_app_config_Response);
    tandemere.v1.config.set_sim_app_config.Response appAnswer = (tandemere.v1.config.set_sim_app_config.Response)
        chosen.payload(new tandemere.v1.config.set_sim_app_config.Response());
    expectOk(appAnswer.result() == tandemere.v1.config.set_sim_app_config.Result.OK, "set_sim_app_config");
    System.out.println("step handshake");
  }

  private void visitThePlaza(String account, String room, List<String> others, String snapshot, boolean stay)
      throws IOException {
    List<String> everyone = new ArrayList<>(List.of(account));
    everyone.addAll(others);

    FlatBufferBuilder builder = new FlatBufferBuilder(1024);
    int[] participants = new int[everyone.size()];
    for (int i = 0; i < participants.length; i++) {
      String user = everyone.get(i);
      int id = id(builder, user);
      int name = builder.createString(user);
      int media = MediaStatus.createMediaStatus(builder, (byte) 0, (byte) 0, false);
      int looks = appearance(builder, "hair_bob");
      participants[i] = SpaceInstanceParticipant.createSpaceInstanceParticipant(
          builder, id, name, media, Appearance.AppearanceV1, looks, false);
    }
    int participantList = tandemere.v1.space.join_space.Request.createParticipantsVector(builder, participants);
    int instance = id(builder, room);
    int map = id(builder, PLAZA);
    int self = id(builder, account);
    tandemere.v1.space.join_space.Request.startRequest(builder);
    tandemere.v1.space.join_space.Request.addInstanceId(builder, instance);
    tandemere.v1.space.join_space.Request.addMapId(builder, map);
    tandemere.v1.space.join_space.Request.addParticipants(builder, participantList);
    tandemere.v1.space.join_space.Request.addAccountId(builder, self);
    tandemere.v1.space.join_space.Request.addType(builder, SpaceType.Open);
    int join = tandemere.v1.space.join_space.Request.endRequest(builder);
    MessageEnvelope joined =
        ask(builder, MessagePayload.space_join_space_Request, join, MessagePayload.space_join_space_Response);
    tandemere.v1.space.join_space.Response answer =
        (tandemere.v1.space.join_space.Response) joined.payload(new tandemere.v1.space.join_space.Response());
    if (answer.result() != tandemere.v1.space.join_space.Result.OK) {
      throw new StepFailed("the join ended with " + tandemere.v1.space.join_space.Result.name(answer.result()));
    }
    System.out.println("step joined " + room);

    builder = new FlatBufferBuilder(1024);
    int[] names = new int[everyone.size()];
    for (int i = 0; i < names.length; i++) {
      String user = everyone.get(i);
      names[i] = AccountDisplayName.createAccountDisplayName(
          builder, builder.createString("Java " + user), id(builder, user));
    }
    int rename = tandemere.v1.space.update_display_names.Request.createRequest(builder,
        tandemere.v1.space.update_display_names.Request.createAccountDisplayNamesVector(builder, names));
    MessageEnvelope renamed = ask(builder, MessagePayload.space_update_display_names_Request, rename,
        MessagePayload.space_update_display_names_Response);
    tandemere.v1.space.update_display_names.Response nameAnswer = (tandemere.v1.space.update_display_names.Response)
        renamed.payload(new tandemere.v1.space.update_display_names.Response());
    expectOk(nameAnswer.result() == tandemere.v1.space.update_display_names.Result.OK, "update_display_names");

    builder = new FlatBufferBuilder(1024);
    int looks = AccountAppearance.createAccountAppearance(
        builder, Appearance.AppearanceV1, appearance(builder, "hair_curls"), id(builder, account));
    int dress = tandemere.v1.avatar.update_avatar_appearances.Request.createRequest(builder,
        tandemere.v1.avatar.update_avatar_appearances.Request.createAccountAppearancesVector(builder,
            new int[] {looks}));
    MessageEnvelope dressed = ask(builder, MessagePayload.avatar_update_avatar_appearances_Request, dress,
        MessagePayload.avatar_update_avatar_appearances_Response);
    tandemere.v1.avatar.update_avatar_appearances.Response looksAnswer =
        (tandemere.v1.avatar.update_avatar_appearances.Response) dressed.payload(
            new tandemere.v1.avatar.update_avatar_appearances.Response());
    expectOk(looksAnswer.result() == tandemere.v1.avatar.update_avatar_appearances.Result.OK,
        "update_avatar_appearances");
    System.out.println("step named and dressed");

    builder = new FlatBufferBuilder(1024);
    int picture = tandemere.v1.avatar.get_avatar_snapshot.Request.createRequest(
        builder, Appearance.AppearanceV1, appearance(builder, "hair_curls"));
    MessageEnvelope taken = ask(builder, MessagePayload.avatar_get_avatar_snapshot_Request, picture,
        MessagePayload.avatar_get_avatar_snapshot_Response);
    tandemere.v1.avatar.get_avatar_snapshot.Response shot = (tandemere.v1.avatar.get_avatar_snapshot.Response)
        taken.payload(new tandemere.v1.avatar.get_avatar_snapshot.Response());
    ByteBuffer image = shot.avatarImageAsByteBuffer();
    if (shot.result() != tandemere.v1.avatar.get_avatar_snapshot.Result.OK || image == null) {
      throw new StepFailed("the snapshot failed");
    }
    byte[] png = new byte[image.remaining()];
    image.get(png);
    if (snapshot != null) {
      Files.write(Path.of(snapshot), png);
    }
    System.out.println("step snapshot of " + png.length + " bytes");

    Vector3 start = positions().get(account);
    if (start == null) {
      throw new StepFailed("the user's avatar is not in the plaza");
    }
    engine.key("W", true);
    runFrames(1.5, any -> false);
    engine.key("W", false);
    Vector3 end = positions().get(account);
    double distance = Math.hypot(end.x() - start.x(), end.z() - start.z());
    if (distance < 1) {
      throw new StepFailed("the avatar walked only " + distance);
    }
    System.out.printf("step walked %.1f%n", distance);

    double deadline = now() + PATIENCE_SECONDS;
    Map<String, Vector3> seen = positions();
    while (!seen.keySet().containsAll(others)) {
      if (now() > deadline) {
        throw new StepFailed("only " + seen.keySet() + " came");
      }
      runFrames(0.5, any -> false);
      seen = positions();
    }
    for (String other : others) {
      Vector3 at = seen.get(other);
      System.out.printf("step met %s at %.1f %.1f %.1f%n", other, at.x(), at.y(), at.z());
    }

    if (stay) {
      CountDownLatch ended = new CountDownLatch(1);
      Thread reader = new Thread(() -> {
        try (BufferedReader input = new BufferedReader(new InputStreamReader(System.in))) {
          while (input.readLine() != null) {
            continue;
          }
        } catch (IOException ignored) {
          // An unreadable input has ended too.
        }
        ended.countDown();
      });
      reader.setDaemon(true);
      reader.start();
      runFrames(Double.MAX_VALUE, any -> ended.getCount() == 0);
    }

    builder = new FlatBufferBuilder(1024);
    tandemere.v1.authentication.authentication_event.LogoutEvent.startLogoutEvent(builder);
    int logout = tandemere.v1.authentication.authentication_event.LogoutEvent.endLogoutEvent(builder);
    send(builder, MessagePayload.authentication_authentication_event_LogoutEvent, logout, MessageType.Event);
    awaitEnvelope("the connection to end", envelope -> {
      if (envelope.payloadType() != MessagePayload.space_connection_status_changed_event_ConnectionStatusChangedEvent) {
        return false;
      }
      ConnectionStatusChangedEvent status =
          (ConnectionStatusChangedEvent) envelope.payload(new ConnectionStatusChangedEvent());
      return status.state() == ConnectionState.Idle;
    });
    System.out.println("step logged out");
  }

  /** Where every avatar stands, by account. */
  private Map<String, Vector3> positions() {
    FlatBufferBuilder builder = new FlatBufferBuilder(64);
    tandemere.v1.space.get_tuvlet_positions.Request.startRequest(builder);
    int request = tandemere.v1.space.get_tuvlet_positions.Request.endRequest(builder);
    MessageEnvelope envelope = ask(builder, MessagePayload.space_get_tuvlet_positions_Request, request,
        MessagePayload.space_get_tuvlet_positions_Response);
    tandemere.v1.space.get_tuvlet_positions.Response answer = (tandemere.v1.space.get_tuvlet_positions.Response)
        envelope.payload(new tandemere.v1.space.get_tuvlet_positions.Response());
    Map<String, Vector3> positions = new LinkedHashMap<>();
    for (int i = 0; i < answer.positionsLength(); i++) {
      TuvletPosition avatar = answer.positions(i);
      positions.put(avatar.accountId().uuidString(), avatar.position());
    }
    return positions;
  }

  /** The nine parts that an appearance needs, in the base models, with the given hair. */
  private static int appearance(FlatBufferBuilder builder, String hair) {
    byte[] types = {ComponentType.Body, ComponentType.Eyes, ComponentType.Nose, ComponentType.Mouth,
        ComponentType.Ears, ComponentType.ClothingTop, ComponentType.ClothingBottom, ComponentType.Shoes,
        ComponentType.Gloves};
    int[] parts = new int[types.length];
    for (int i = 0; i < types.length; i++) {
      parts[i] = AvatarComponent.createAvatarComponent(builder, types[i], 0, 0, 0);
    }
    int hairPart = AvatarComponent.createAvatarComponent(builder, ComponentType.Hair, id(builder, hair), 0, 0);
    return AppearanceV1.createAppearanceV1(builder, parts[0], parts[1], parts[2], parts[3], parts[4], parts[5],
        parts[6], parts[7], parts[8], hairPart, 0, 0, 0, 0, 0);
  }

  private static int id(FlatBufferBuilder builder, String text) {
    return Id.createId(builder, builder.createString(text));
  }

  /** Sends a request and runs frames until its answer has come; an error response fails the step. */
  private MessageEnvelope ask(FlatBufferBuilder builder, byte kind, int payload, byte answerKind) {
    String id = send(builder, kind, payload, MessageType.Request);
    MessageEnvelope answer = awaitEnvelope("an answer to " + MessagePayload.name(kind), envelope -> {
      Id answered = envelope.associatedRequestId();
      return answered != null && id.equals(answered.uuidString());
    });
    if (answer.payloadType() == MessagePayload.common_ErrorResponse) {
      ErrorResponse error = (ErrorResponse) answer.payload(new ErrorResponse());
      throw new StepFailed(MessagePayload.name(kind) + " failed: " + error.reason());
    }
    if (answer.payloadType() != answerKind) {
      throw new StepFailed(MessagePayload.name(kind) + " was answered with " + MessagePayload.name(answer.payloadType()));
    }
    return answer;
  }

  /** Finishes an envelope around the payload, under a new id, and delivers it. Returns the id. */
  private String send(FlatBufferBuilder builder, byte kind, int payload, byte type) {
    String id = UUID.randomUUID().toString();
    int envelope = MessageEnvelope.createMessageEnvelope(builder, kind, payload, id(builder, id), type);
    builder.finish(envelope);
    deliver(builder.sizedByteArray());
    return id;
  }

  /** Delivers from the app's own thread, as an app would. */
  private void deliver(byte[] envelope) {
    app.execute(() -> {
      EnginePluginCallback client = AndroidEngineCommunicator.getInstance().callback();
      if (asBytes) {
        client.receiveFlatBufferBytes(envelope);
      } else {
        client.receiveFlatBufferWrapperObject(new FlatBufferWrapper(envelope));
      }
    });
  }

  private static void expectOk(boolean ok, String what) {
    if (!ok) {
      throw new StepFailed(what + " was answered with Error");
    }
  }

  /** Runs frames until an envelope that `accepts` has come, and takes it. Answers the client's requests meanwhile. */
  private MessageEnvelope awaitEnvelope(String what, Predicate<MessageEnvelope> accepts) {
    MessageEnvelope[] found = new MessageEnvelope[1];
    runFrames(PATIENCE_SECONDS, any -> {
      for (MessageEnvelope envelope : unanswered) {
        if (accepts.test(envelope)) {
          found[0] = envelope;
          unanswered.remove(envelope);
          return true;
        }
      }
      return false;
    });
    if (found[0] == null) {
      throw new StepFailed("no " + what + " came in " + PATIENCE_SECONDS + " s");
    }
    return found[0];
  }

  /** Runs frames at the client's rate for up to `seconds`, or until `done` holds. */
  private void runFrames(double seconds, Predicate<Void> done) {
    double deadline = now() + seconds;
    long frameNanos = 1_000_000_000L / Math.max(1, engine.frameRate());
    while (now() < deadline) {
      long started = System.nanoTime();
      if (!engine.frame()) {
        throw new StepFailed("the client quit");
      }
      for (byte[] bytes; (bytes = inbox.poll()) != null; ) {
        take(MessageEnvelope.getRootAsMessageEnvelope(ByteBuffer.wrap(bytes)));
      }
      if (done.test(null)) {
        return;
      }
      long rest = frameNanos - (System.nanoTime() - started);
      if (rest > 0) {
        try {
          Thread.sleep(rest / 1_000_000, (int) (rest % 1_000_000));
        } catch (InterruptedException interrupted) {
          Thread.currentThread().interrupt();
          return;
        }
      }
    }
  }

  /** Answers the client's experiment requests, and keeps everything else for the waits. */
  private void take(MessageEnvelope envelope) {
    if (envelope.payloadType() != MessagePayload.experiments_request_variant_Request) {
      unanswered.add(envelope);
      return;
    }
    FlatBufferBuilder builder = new FlatBufferBuilder(128);
    int answer = tandemere.v1.experiments.request_variant.Response.createResponse(
        builder, tandemere.v1.experiments.request_variant.Result.OK, builder.createString("on"), 0);
    int envelopeOffset = MessageEnvelope.createMessageEnvelope(builder,
        MessagePayload.experiments_request_variant_Response, answer,
        id(builder, envelope.associatedRequestId().uuidString()), MessageType.Response);
    builder.finish(envelopeOffset);
    deliver(builder.sizedByteArray());
  }

  private static double now() {
    return System.nanoTime() / 1e9;
  }

  private static String first(Map<String, List<String>> options, String name, String otherwise) {
    List<String> values = options.get(name);
    return values == null || values.isEmpty() ? otherwise : values.get(0);
  }

  private static Map<String, List<String>> parse(String[] arguments) {
    List<String> flags = List.of("--stay", "--bytes");
    List<String> valued = List.of("--service", "--account", "--room", "--meet", "--snapshot", "--deliver");
    Map<String, List<String>> options = new LinkedHashMap<>();
    for (int i = 0; i < arguments.length; i++) {
      String name = arguments[i];
      if (flags.contains(name)) {
        options.computeIfAbsent(name, key -> new ArrayList<>());
      } else if (valued.contains(name) && i + 1 < arguments.length) {
        options.computeIfAbsent(name, key -> new ArrayList<>()).add(arguments[++i]);
      } else {
        System.err.println("Unknown or incomplete option: " + name);
        System.exit(2);
      }
    }
    return options;
  }

  /** A step of the visit that didn't go as a host expects. */
  private static final class StepFailed extends RuntimeException {
    private static final long serialVersionUID = 1;

    StepFailed(String problem) {
      super(problem);
    }
  }
}
