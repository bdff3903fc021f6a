// tandemere-fuzz TARGET CORPUS_FOLDER_OR_FILE [libFuzzer's options]

#include <cstdio>

#include "platform/core/Files.h"
#include "tests/fuzz/targets/FuzzTarget.h"

namespace {

// Made once and kept, so a target's state can carry over between inputs.
std::unique_ptr<tandemere::fuzz::FuzzTarget> target;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  using namespace tandemere;
  if (*argc < 3) {
    std::fputs("Usage: tandemere-fuzz TARGET CORPUS_FOLDER_OR_FILE [libFuzzer's options]\n", stderr);
    std::exit(2);
  }
  target = fuzz::MakeTarget((*argv)[1]);
  // Seeds are written only if the path doesn't exist yet; an existing corpus or single input stays
  // as it is.
  if (const std::string corpus = (*argv)[2]; !core::FileExists(corpus)) {
    int number = 0;
    for (const fuzz::Bytes& seed : target->Seeds())
      core::WriteFile(core::JoinPath(corpus, "seed-" + std::to_string(number++)), seed);
  }
  // libFuzzer would take the target's name for another corpus.
  (*argv)[1] = (*argv)[0];
  // {fuzz, udp, corpus} becomes {fuzz, corpus}.
  ++*argv;
  --*argc;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  target->Run({data, size});
  return 0;
}
