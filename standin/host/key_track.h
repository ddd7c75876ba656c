// Keyed animation tracks: values at key times, interpolated between keys and held outside them,
// with validity intervals derived from the keys.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "plugin/host/geometry.h"
#include "plugin/host/interval.h"
#include "standin/host/quat.h"

namespace standin {

// The largest interval around t over which a keyed value stays constant. times are the sorted
// key times; same_as_next[i] tells whether key i equals key i + 1. Before the first key and after
// the last the value is held; between two different keys it changes at every instant. Fewer than
// two keys, or all keys equal, give forever.
host::Interval constant_interval(const std::vector<host::TimeValue>& times,
                                 const std::vector<char>& same_as_next, host::TimeValue t);

// Where t falls among the sorted key times: the index i of the last key at or before t (-1 before
// the first key) and the fraction u of the way from key i to key i + 1 (0 when t is at or outside
// the keys).
struct KeyPosition {
    int index = -1;
    float fraction = 0.0f;
};
KeyPosition locate_key(const std::vector<host::TimeValue>& times, host::TimeValue t);

inline float interpolate(float a, float b, float u) {
    return a + (b - a) * u;
}
inline host::Point3 interpolate(const host::Point3& a, const host::Point3& b, float u) {
    return a + (b - a) * u;
}
inline Quat interpolate(const Quat& a, const Quat& b, float u) {
    return slerp(a, b, u);
}

// A track of keys of one value type (float, Point3 or Quat).
template <class T>
class KeyTrack {
  public:
    bool empty() const { return times_.empty(); }
    std::size_t size() const { return times_.size(); }
    // Whether every key lies within range (true without keys).
    bool keys_within(const host::Interval& range) const {
        return times_.empty() || (range.contains(times_.front()) && range.contains(times_.back()));
    }

    // Adds a key; a key already at time t is replaced. A key after the last one (the order of
    // every file format) costs constant time; only the neighbours' equality flags are refreshed.
    void set_key(host::TimeValue t, const T& value) {
        std::size_t i = times_.size();
        if (times_.empty() || t > times_.back()) {
            times_.push_back(t);
            values_.push_back(value);
            same_as_next_.push_back(0);
        } else {
            const auto it = std::lower_bound(times_.begin(), times_.end(), t);
            i = static_cast<std::size_t>(it - times_.begin());
            if (*it == t) {
                values_[i] = value;
            } else {
                const auto at = static_cast<std::ptrdiff_t>(i);
                times_.insert(it, t);
                values_.insert(values_.begin() + at, value);
                same_as_next_.insert(same_as_next_.begin() + at, 0);
            }
        }
        refresh_same_as_next(i);
        if (i > 0) {
            refresh_same_as_next(i - 1);
        }
    }

    void clear() {
        times_.clear();
        values_.clear();
        same_as_next_.clear();
    }

    // The value at t; fallback when the track has no key.
    T value_at(host::TimeValue t, const T& fallback) const {
        if (times_.empty()) {
            return fallback;
        }
        const KeyPosition p = locate_key(times_, t);
        if (p.index < 0) {
            return values_.front();
        }
        const std::size_t i = static_cast<std::size_t>(p.index);
        if (i + 1 >= values_.size() || p.fraction == 0.0f) {
            return values_[i];
        }
        return interpolate(values_[i], values_[i + 1], p.fraction);
    }

    host::Interval validity(host::TimeValue t) const {
        return constant_interval(times_, same_as_next_, t);
    }

  private:
    void refresh_same_as_next(std::size_t k) {
        same_as_next_[k] = k + 1 < values_.size() && values_[k] == values_[k + 1] ? 1 : 0;
    }

    std::vector<host::TimeValue> times_;
    std::vector<T> values_;
    std::vector<char> same_as_next_;
};

}  // namespace standin
