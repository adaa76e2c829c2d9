#pragma once
// What a frame shows, written down as numbers: every object that draws adds the
// values its drawing depends on, in the order it draws. Frames with records alike
// are drawn alike, so a kept picture of a frame is composed again exactly when
// the record differs from the one it was composed from.
//
// A picture or a layer's cells are recorded by a stamp that each of their changes
// takes anew (`new_look_stamp`), never by their address, which a later picture may
// take over.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class LookRecord {
public:
    // Numbers, flags, enumerations and addresses; a floating-point value by its bits.
    template <class... Values>
    void add(Values... values) {
        (values_.push_back(as_number(values)), ...);
    }
    void clear() { values_.clear(); }
    std::size_t size() const { return values_.size(); }
    bool operator==(const LookRecord&) const = default;

private:
    template <class T>
    static uint64_t as_number(T v) {
        if constexpr (std::is_floating_point_v<T>)
            return std::bit_cast<uint64_t>(static_cast<double>(v));
        else if constexpr (std::is_pointer_v<T>)
            return reinterpret_cast<uintptr_t>(v);
        else if constexpr (std::is_enum_v<T>)
            return static_cast<uint64_t>(v);
        else {
            static_assert(std::is_integral_v<T>, "a look is recorded as numbers");
            return static_cast<uint64_t>(v);
        }
    }

    std::vector<uint64_t> values_;
};

// A number not handed out before in this run (never 0).
uint64_t new_look_stamp();

}  // namespace engine
