/*
 * Ties a name to its model resource, one SQLite store description and a view context, and opens
 * the store on request. The constructor parses the model; a parse failure is kept and reported by
 * every later load, and the context then works on an empty model. loadPersistentStores opens the
 * store, hands it to the view context and reports the outcome for each description.
 */
#include "platform/store/PersistentContainer.h"

#include "platform/core/ApplicationDirectories.h"
#include "platform/store/PersistentStore.h"

PersistentContainer::PersistentContainer(const QString& name) : m_name(name) {
    // For the name "Library" this reads ":/resources/Library.model.json", and the store below is
    // "<support dir>/Library.sqlite".
    Result<ObjectModel> model = ObjectModel::fromFile(QStringLiteral(":/resources/%1.model.json").arg(name));
    if (model) {
        m_model = std::make_shared<const ObjectModel>(std::move(model.value()));
    } else {
        m_model = std::make_shared<const ObjectModel>();
        m_modelError = model.error();
    }
    m_descriptions << PersistentStoreDescription{QStringLiteral("SQLite"),
                                                 ApplicationDirectories::applicationSupportDirectory() +
                                                     QLatin1Char('/') + name + QStringLiteral(".sqlite")};
    m_viewContext = std::make_unique<ManagedObjectContext>(m_model);
}

PersistentContainer::~PersistentContainer() = default;

void PersistentContainer::loadPersistentStores(const LoadCompletion& completion) {
    for (const PersistentStoreDescription& description : std::as_const(m_descriptions)) {
        std::optional<Error> failure = m_modelError;
        // A model error skips opening altogether. Once a store is open, later descriptions and
        // later calls open nothing and report no error.
        if (!failure && !m_store) {
            Result<std::unique_ptr<PersistentStore>> store =
                PersistentStore::open(description.path, *m_model);
            if (store) {
                m_store = std::move(store.value());
                m_viewContext->setPersistentStore(m_store);
            } else {
                failure = store.error();
            }
        }
        if (completion)
            completion(description, failure);
    }
}
