#include "app/AppDelegate.h"

#include "platform/core/Console.h"
#include "platform/store/PersistentContainer.h"

#include <cstdio>
#include <cstdlib>

namespace {
// A store that cannot be loaded leaves nothing to work on: stop the process rather than run without the
// user's history (or over it).
void onPersistentStoresLoaded(const PersistentStoreDescription&, const std::optional<Error>& error) {
    if (!error)
        return;
    Console::line(QStringLiteral("Unresolved error ") + error->fullDescription() + QStringLiteral(", ") +
                  error->userInfoDescription());
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}
} // namespace

PersistentContainer& AppDelegate::persistentContainer() {
    if (!m_persistentContainer) {
        auto container = std::make_unique<PersistentContainer>(QStringLiteral("HistoryData"));
        container->loadPersistentStores(onPersistentStoresLoaded);
        m_persistentContainer = std::move(container);
    }
    return *m_persistentContainer;
}
