#pragma once

#include <memory>

// The one instance of a platform service: its real implementation, made on first use, unless a
// replacement (a test's double) has been installed. Installing an empty pointer puts the real one back.
template <typename Service, typename RealImplementation> class ReplaceableService final {
public:
    static Service& get() {
        if (!slot())
            slot() = std::make_shared<RealImplementation>();
        return *slot();
    }
    static void set(std::shared_ptr<Service> replacement) { slot() = std::move(replacement); }

private:
    static std::shared_ptr<Service>& slot() {
        static std::shared_ptr<Service> instance;
        return instance;
    }
};
