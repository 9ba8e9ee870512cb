#pragma once

#include "platform/core/Error.h"
#include "platform/store/ManagedObjectContext.h"
#include "platform/store/ObjectModel.h"
#include "platform/store/PersistentStoreDescription.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>

class PersistentStore;

// A named object store: the object model from the resource ":/resources/<name>.model.json", its records in
// "<name>.sqlite" in the application support directory, and the main-thread context that works on them.
class PersistentContainer final {
    Q_DISABLE_COPY_MOVE(PersistentContainer)
public:
    using LoadCompletion =
        std::function<void(const PersistentStoreDescription&, const std::optional<Error>&)>;

    explicit PersistentContainer(const QString& name);
    ~PersistentContainer();

    const QString& name() const { return m_name; }
    const ObjectModel& managedObjectModel() const { return *m_model; }
    const QList<PersistentStoreDescription>& persistentStoreDescriptions() const { return m_descriptions; }

    // Opens every store now and calls `completion` once per store, with the error when it cannot be
    // loaded (damaged file, not a store, written for another model). A file that fails is left untouched.
    void loadPersistentStores(const LoadCompletion& completion);
    bool isLoaded() const { return m_store != nullptr; }

    ManagedObjectContext& viewContext() { return *m_viewContext; }

private:
    QString m_name;
    std::shared_ptr<const ObjectModel> m_model;
    std::optional<Error> m_modelError;
    QList<PersistentStoreDescription> m_descriptions;
    std::shared_ptr<PersistentStore> m_store;
    std::unique_ptr<ManagedObjectContext> m_viewContext;
};
