/*
 * Converts an `Input` to and from its wire form, with one `Serialize` call on the record serving
 * both directions, and picks out a single button by its enumerator.
 */
#include "simulation/model/Input.h"

#include "platform/lockstep/ecs/FrameSerializer.h"

namespace tandemere::sim {

Input Input::Read(FrameSerializer& serializer) {
  Input input;
  serializer.Serialize(input);
  return input;
}

void Input::Write(FrameSerializer& serializer, Input input) { serializer.Serialize(input); }

Bytes Input::ToByteArray() const {
  BitStream stream = BitStream::Writer();
  FrameSerializer serializer(stream);
  Write(serializer, *this);
  return stream.ToBytes();
}

// Returns a copy, so changing the result leaves the `Input` as it was.
Button Input::Select(InputButtons button) const {
  switch (button) {
    case InputButtons::Button0: return Button0;
    case InputButtons::Button1: return Button1;
    case InputButtons::ReservedButton0: return ReservedButton0;
  }
  return {};
}

}  // namespace tandemere::sim
