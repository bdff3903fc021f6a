/*
 * Writes or reads one heap collection as a presence flag, a count and then its elements; the
 * handle itself never enters the stream.
 */
#include "platform/lockstep/ecs/FrameSerializer.h"

namespace tandemere::lockstep {

void FrameSerializer::SerializeCollection(uint32_t& handle, size_t elementSize, ElementSerializer serialize) {
  FrameHeap& heap = core::Require(heap_, "frame heap");
  const bool reading = IsReading();
  bool allocated = !reading && heap.IsLive(handle);
  stream_.Serialize(allocated);
  // The old handle means nothing to the incoming data. An absent collection stays 0, and a present
  // one gets a new allocation below.
  if (reading) handle = 0;
  if (!allocated) return;

  const size_t count = stream_.SerializeCount(reading ? 0 : heap.Count(handle), 1);
  if (reading) handle = heap.Allocate(elementSize, count);
  for (size_t index = 0; index < count; ++index) {
    serialize(*this, reading ? heap.Append(handle) : heap.At(handle, index));
  }
}

}  // namespace tandemere::lockstep
