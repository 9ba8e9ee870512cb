#pragma once

#include <QtGlobal>
#include <memory>
#include <mutex>

// The process's platform services, one per interface: the override in force if a scope has put one in
// place, otherwise the real implementation, made once on first use by the interface's own `makeReal()`.
// Safe to ask from any thread; what it hands out stays alive for as long as the asker holds it.
class Services final {
public:
    Services() = delete;

    template <typename Service> static std::shared_ptr<Service> get() {
        Slot<Service>& slot = slotOf<Service>();
        std::lock_guard lock(slot.mutex);
        if (slot.replacement)
            return slot.replacement;
        if (!slot.real)
            slot.real = Service::makeReal();
        return slot.real;
    }

private:
    template <typename Service> friend class ScopedOverride;

    template <typename Service> struct Slot {
        std::mutex mutex;
        std::shared_ptr<Service> real;
        std::shared_ptr<Service> replacement;
    };

    template <typename Service> static Slot<Service>& slotOf() {
        static Slot<Service> slot;
        return slot;
    }

    // Puts `next` in place (an empty pointer: none, so the real one serves) and returns what was there.
    template <typename Service> static std::shared_ptr<Service> exchange(std::shared_ptr<Service> next) {
        Slot<Service>& slot = slotOf<Service>();
        std::lock_guard lock(slot.mutex);
        slot.replacement.swap(next);
        return next;
    }
};

// Puts another implementation of a service in place for as long as it lives (a test's double); the service
// that was in place before comes back when it ends. Scopes nest; they end in the reverse order of their
// start.
template <typename Service> class ScopedOverride final {
public:
    explicit ScopedOverride(std::shared_ptr<Service> replacement)
        : m_previous(Services::exchange<Service>(std::move(replacement))) {}
    ~ScopedOverride() { Services::exchange<Service>(std::move(m_previous)); }
    Q_DISABLE_COPY_MOVE(ScopedOverride)

private:
    std::shared_ptr<Service> m_previous;
};
