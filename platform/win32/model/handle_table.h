// Handles of one kind of object (brushes, fonts, menus ...): a handle names a slot of the table
// and the generation of that slot, never an address. A handle of an object that was removed, of
// another kind of object, or that was never handed out resolves to nothing, so a program that
// goes on using a deleted brush gets the platform's failure value instead of freed memory.
//
// A handle keeps to the low 32 bits, as the platform's handles do, so that it survives being
// passed through a 32-bit integer:
//   bits  0- 3  the kind (1-15), different for every table
//   bits  4-19  the slot
//   bits 20-30  the slot's generation (1-2047), counted up each time its object is removed
// The generation is never 0, so every handle is above 0xFFFFF: never null, and never one of the
// small numbers that name system colour brushes. A freed slot is taken again only after
// `quarantine` other slots were freed after it, so a stale handle would name a new object only
// after that many times 2047 objects of its kind; it never names freed memory.
// Standard library only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

namespace win32 {

template <typename T> class HandleTable {
public:
    static constexpr unsigned kKindBits = 4;
    static constexpr unsigned kSlotBits = 16;
    static constexpr unsigned kGenerationBits = 11;
    static constexpr std::uint32_t kMaxSlots = 1u << kSlotBits;
    static constexpr std::uint32_t kMaxGeneration = (1u << kGenerationBits) - 1;

    // `kind`: 1-15. `maxSlots` and `quarantine` are smaller in tests of the table itself.
    explicit HandleTable(unsigned kind, std::uint32_t maxSlots = kMaxSlots,
                         std::size_t quarantine = 64)
        : kind_(kind & ((1u << kKindBits) - 1)),
          maxSlots_(maxSlots < kMaxSlots ? maxSlots : kMaxSlots), quarantine_(quarantine) {}

    HandleTable(const HandleTable&) = delete;
    HandleTable& operator=(const HandleTable&) = delete;

    // The kind a handle claims to be of (0 for null or nothing of any table).
    static unsigned KindOf(std::uintptr_t handle) {
        return static_cast<unsigned>(handle & ((1u << kKindBits) - 1));
    }

    // Takes the object and hands out its handle; 0 when every slot is taken (or no object).
    std::uintptr_t insert(std::unique_ptr<T> object) {
        if (!object || kind_ == 0)
            return 0;
        std::uint32_t slot;
        if (free_.size() > quarantine_ || (slots_.size() >= maxSlots_ && !free_.empty())) {
            slot = free_.front();
            free_.pop_front();
        } else if (slots_.size() < maxSlots_) {
            slot = static_cast<std::uint32_t>(slots_.size());
            slots_.push_back(Slot{});
        } else {
            return 0;
        }
        slots_[slot].object = std::move(object);
        ++count_;
        return handleOf(slot, slots_[slot].generation);
    }

    // The object of a handle; null when it was removed or is not a handle of this table.
    T* find(std::uintptr_t handle) const {
        const Slot* s = slotOf(handle);
        return s ? s->object.get() : nullptr;
    }

    // Removes the object of a handle and gives it back (null when there is none); the handle
    // and every copy of it are stale from now on.
    std::unique_ptr<T> erase(std::uintptr_t handle) {
        Slot* s = const_cast<Slot*>(slotOf(handle));
        if (!s || !s->object)
            return nullptr;
        std::unique_ptr<T> object = std::move(s->object);
        s->generation = s->generation == kMaxGeneration ? 1 : s->generation + 1;
        free_.push_back(static_cast<std::uint32_t>(s - slots_.data()));
        --count_;
        return object;
    }

    std::size_t size() const { return count_; }

private:
    struct Slot {
        std::unique_ptr<T> object;
        std::uint32_t generation = 1;
    };

    std::uintptr_t handleOf(std::uint32_t slot, std::uint32_t generation) const {
        return (std::uintptr_t{generation} << (kKindBits + kSlotBits)) |
               (std::uintptr_t{slot} << kKindBits) | kind_;
    }

    const Slot* slotOf(std::uintptr_t handle) const {
        if (kind_ == 0 || KindOf(handle) != kind_)
            return nullptr;
        if (handle >> (kKindBits + kSlotBits + kGenerationBits))
            return nullptr; // bits above the generation: not a handle
        const auto slot = static_cast<std::uint32_t>((handle >> kKindBits) & (kMaxSlots - 1));
        const auto generation = static_cast<std::uint32_t>(handle >> (kKindBits + kSlotBits));
        if (slot >= slots_.size() || slots_[slot].generation != generation)
            return nullptr;
        return &slots_[slot];
    }

    unsigned kind_;
    std::uint32_t maxSlots_;
    std::size_t quarantine_;
    std::vector<Slot> slots_;
    std::deque<std::uint32_t> free_;
    std::size_t count_ = 0;
};

// A handle value as the platform's handle type, and back.
template <typename H> H AsHandle(std::uintptr_t value) {
    return reinterpret_cast<H>(value);
}
inline std::uintptr_t HandleValue(const void* handle) {
    return reinterpret_cast<std::uintptr_t>(handle);
}

} // namespace win32
