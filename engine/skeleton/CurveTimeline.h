// Timelines whose keys hold numbers (one or more channels per key) and whose values between two keys
// follow the curve of the key where the segment starts: linear, stepped (the key's value holds until the
// next key) or a cubic Bézier through two control points given in (time, value) units.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/skeleton/Timeline.h"

namespace engine::skeleton {

// One Bézier segment as a pair of cubic polynomials in s, x(s) for time and y(s) for value.
struct BezierSegment {
  float x0 = 0, x3 = 0;
  float ax = 0, bx = 0, cx = 0;
  float ay = 0, by = 0, cy = 0, y0 = 0;

  // The control points' times are kept within the segment, so that time only moves forward along it.
  static BezierSegment make(float x0, float y0, float cx1, float cy1, float cx2, float cy2, float x3, float y3);
  // The value where the curve passes time x (x0 <= x <= x3).
  float valueAt(float x) const;
};

class CurveTimeline : public Timeline {
 public:
  enum CurveType : uint8_t { CurveLinear, CurveStepped, CurveBezier };

  CurveTimeline(size_t frameCount, size_t channels);

  size_t frameCount() const { return times_.size(); }
  size_t channels() const { return channels_; }
  float frameTime(size_t frame) const { return times_[frame]; }
  float frameValue(size_t frame, size_t channel) const { return values_[frame * channels_ + channel]; }
  CurveType curveType(size_t frame) const { return CurveType(curves_[frame]); }

  // `values` holds one number per channel.
  void setFrame(size_t frame, float time, const float* values);
  void setStepped(size_t frame);
  // The segment from this frame to the next, for one channel, bends through (cx1, cy1) and (cx2, cy2);
  // the frame and the next one must be set first.
  void setBezier(size_t frame, size_t channel, float cx1, float cy1, float cx2, float cy2);
  // The same for timelines whose keys are not numbers (see percentAt): the curve's values run 0 to 1.
  void setPercentBezier(size_t frame, float cx1, float cy1, float cx2, float cy2);

  float lastKeyTime() const override { return times_.empty() ? 0 : times_.back(); }

 protected:
  // The last frame whose time is at or before `time`; -1 before the first frame.
  int frameAt(float time) const;
  // A channel's value at `time` on the segment that starts at `frame` (held after the last frame).
  float valueAt(int frame, size_t channel, float time) const;
  // How far along the segment that starts at `frame` the curve of channel 0 is at `time`, 0 to 1, for
  // timelines whose keys are not numbers (a Bézier segment is then given in 0..1 values).
  float percentAt(int frame, float time) const;

 private:
  const BezierSegment& bezier(size_t frame, size_t channel) const { return beziers_[frame * channels_ + channel]; }
  void storeBezier(size_t frame, size_t channel, const BezierSegment& segment);

  size_t channels_;
  std::vector<float> times_;
  std::vector<float> values_;           // frames x channels
  std::vector<uint8_t> curves_;         // per frame
  std::vector<BezierSegment> beziers_;  // frames x channels, made on the first Bézier
};

}  // namespace engine::skeleton
