/*
 * Serialises a FlyerSource in one pass, the leading table first and the sets after it, with a
 * 16-bit count ahead of each list so that a reader can size it before its elements.
 */
#include "tools/content/formats/FlyerWriter.h"

#include "tools/content/OutputStream.h"

namespace content {

engine::Bytes writeFlyer(const FlyerSource& data) {
  OutputStream out;
  out.WriteCount16(data.leadingTable.size());
  for (const auto& entry : data.leadingTable) {
    out.WriteCount16(entry.size());
    for (const auto& triple : entry) {
      for (int value : triple) out.WriteJInt16(value);
    }
  }
  out.WriteCount16(data.sets.size());
  for (const auto& units : data.sets) {
    out.WriteCount16(units.size());
    for (const FlyerSource::Unit& unit : units) {
      // FlyerFormat::dump reads in this same order.
      out.WriteJInt16(unit.values[0]);
      out.WriteStringUTF8(unit.name);
      for (size_t v = 1; v < unit.values.size(); ++v) out.WriteJInt16(unit.values[v]);
    }
  }
  return out.take();
}

}  // namespace content
