/*
 * Stores keys and interpolates between them, either per channel with valueAt() or as a 0 to 1
 * progress with percentAt(). Key times and values go in first through setFrame(), because the
 * Bezier setters copy both end keys into the segment they build. Playback then finds the key with
 * frameAt() and passes it on, and that key's curve kind decides how the span to the next key is
 * filled.
 */
#include "engine/skeleton/CurveTimeline.h"

#include <algorithm>
#include <cmath>

namespace engine::skeleton {

BezierSegment BezierSegment::make(float x0, float y0, float cx1, float cy1, float cx2, float cy2, float x3, float y3) {
  // Keeping the control times inside the segment stops x(s) from turning back, so each time has
  // one value. The inner max keeps the clamp bounds in order even if x3 is below x0.
  cx1 = std::clamp(cx1, x0, std::max(x0, x3));
  cx2 = std::clamp(cx2, x0, std::max(x0, x3));
  BezierSegment s;
  s.x0 = x0;
  s.x3 = x3;
  // Power form of the cubic, relative to x0. Times 0, 0.25, 0.75, 1 give cx 0.75, bx 0.75 and ax
  // -0.5, which sum to the span of 1.
  s.cx = 3 * (cx1 - x0);
  s.bx = 3 * (cx2 - 2 * cx1 + x0);
  s.ax = x3 - x0 + 3 * (cx1 - cx2);
  s.y0 = y0;
  s.cy = 3 * (cy1 - y0);
  s.by = 3 * (cy2 - 2 * cy1 + y0);
  s.ay = y3 - y0 + 3 * (cy1 - cy2);
  return s;
}

float BezierSegment::valueAt(float x) const {
  const float span = x3 - x0;
  // At s = 1 the polynomial equals y3, so a segment without duration yields its end value.
  if (span <= 0) return ((ay + by + cy) + y0);
  // x(s) rises from x0 to x3 (the control times lie within the segment): Newton steps, kept inside a
  // bracket that halves whenever a step would leave it.
  const float target = x - x0;
  float low = 0, high = 1;
  float s = std::clamp(target / span, 0.0f, 1.0f);
  for (int i = 0; i < 24; ++i) {
    const float error = ((ax * s + bx) * s + cx) * s - target;
    if (std::fabs(error) <= span * 1e-5f) break;  // a hundred-thousandth of the segment: invisible
    if (error > 0) {
      high = s;
    } else {
      low = s;
    }
    const float slope = (3 * ax * s + 2 * bx) * s + cx;
    // A flat or falling slope gives -1, which lies outside the bracket and forces the halving
    // step.
    const float next = slope > 0 ? s - error / slope : -1;
    s = next > low && next < high ? next : (low + high) / 2;
  }
  return ((ay * s + by) * s + cy) * s + y0;
}

CurveTimeline::CurveTimeline(size_t frameCount, size_t channels)
    : channels_(channels), times_(frameCount, 0.0f), values_(frameCount * channels, 0.0f), curves_(frameCount, 0) {}

void CurveTimeline::setFrame(size_t frame, float time, const float* values) {
  times_[frame] = time;
  std::copy(values, values + channels_, values_.begin() + ptrdiff_t(frame * channels_));
}

void CurveTimeline::setStepped(size_t frame) {
  curves_[frame] = CurveStepped;
}

void CurveTimeline::storeBezier(size_t frame, size_t channel, const BezierSegment& segment) {
  // Allocated with the first Bezier key, so timelines without one carry no segments.
  if (beziers_.empty()) beziers_.resize(times_.size() * channels_);
  // The kind is shared by all channels of a key, so each channel that is read needs its own
  // segment.
  curves_[frame] = CurveBezier;
  beziers_[frame * channels_ + channel] = segment;
}

void CurveTimeline::setBezier(size_t frame, size_t channel, float cx1, float cy1, float cx2, float cy2) {
  if (frame + 1 >= times_.size()) return;  // the last key's curve is never used
  storeBezier(frame, channel,
              BezierSegment::make(times_[frame], frameValue(frame, channel), cx1, cy1, cx2, cy2, times_[frame + 1],
                                  frameValue(frame + 1, channel)));
}

void CurveTimeline::setPercentBezier(size_t frame, float cx1, float cy1, float cx2, float cy2) {
  if (frame + 1 >= times_.size()) return;
  storeBezier(frame, 0, BezierSegment::make(times_[frame], 0, cx1, cy1, cx2, cy2, times_[frame + 1], 1));
}

int CurveTimeline::frameAt(float time) const {
  return keyFrameAt(times_, time);
}

// `frame` must not be negative; callers handle times before the first key. From 10 at time 1 to 20
// at time 3, linear, time 1.5 gives percent 0.25 and 12.5.
float CurveTimeline::valueAt(int frame, size_t channel, float time) const {
  const size_t f = size_t(frame);
  const float value = frameValue(f, channel);
  if (f + 1 >= times_.size()) return value;
  switch (curves_[f]) {
    case CurveStepped:
      return value;
    case CurveBezier:
      return bezier(f, channel).valueAt(time);
    default: {
      const float span = times_[f + 1] - times_[f];
      const float percent = span > 0 ? (time - times_[f]) / span : 1.0f;
      return value + (frameValue(f + 1, channel) - value) * percent;
    }
  }
}

float CurveTimeline::percentAt(int frame, float time) const {
  const size_t f = size_t(frame);
  // The last key has nothing to blend towards and counts as complete.
  if (f + 1 >= times_.size()) return 1.0f;
  switch (curves_[f]) {
    case CurveStepped:
      return 0.0f;
    case CurveBezier:
      return bezier(f, 0).valueAt(time);
    default: {
      const float span = times_[f + 1] - times_[f];
      return span > 0 ? (time - times_[f]) / span : 1.0f;
    }
  }
}

}  // namespace engine::skeleton
