// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/SimulatorChooser.h"

#include "common/discovery/FolderChoice.h"
#include "common/discovery/RememberedChoice.h"
#include "common/ui/DialogControls.h"
#include "common/ui/MessageBox.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

namespace quorvane::ui {
namespace {

// Lets the user settle on one simulator folder through two modal dialogs: a list of the folders
// found and a field for typing or browsing to another. A loop moves between them until a folder is
// accepted or the user gives up, and carries the list's latest rows from one round to the next.
// Two outer functions add to that loop: one stores the answer for next time, the other also
// reports a cancelled choice. The list dialog keeps its rows beside the list widget in the same
// order, since a selection is turned into a folder by its index.
QLabel* Explanation(const std::string& text, QWidget* parent) {
    auto* label = new QLabel(FromView(text), parent);
    label->setWordWrap(true);
    return label;
}

// Giving the list as parent appends the item to it, so items follow the order of rows. Nothing is
// removed first: a refill must clear the list before calling this.
void AddItems(QListWidget* list, const std::vector<ChooserRow>& rows) {
    for (const ChooserRow& row : rows) {
        auto* item = new QListWidgetItem(FromView(row.text), list);
        const QString folder = FromView(row.folder);
        item->setToolTip(folder);
        // The visible text can be elided, so the full folder is also given to the tooltip and to
        // screen readers.
        item->setData(Qt::AccessibleDescriptionRole, folder);
    }
}

}  // namespace

// The dialog closes with one of three results: accepted, rejected or kAnotherFolder. An empty
// searchAgain means the rows stay as given.
SimulatorChooser::SimulatorChooser(discovery::Edition edition, const std::vector<ChooserRow>& rows, QWidget* parent,
                                   SearchAgain searchAgain)
    : QDialog(parent), m_rows(rows), m_searchAgain(std::move(searchAgain)) {
    const discovery::FolderChoiceTexts& texts = discovery::ChoiceTexts(edition);
    setWindowTitle(FromView(texts.chooserTitle));
    auto* layout = new QVBoxLayout(this);
    QLabel* explanation = Explanation(texts.chooserText, this);
    layout->addWidget(explanation);

    m_list = new QListWidget(this);
    BindControl(m_list, kFolderList, "folderList", QStringLiteral("Simulator folders"));
    // Two lines a row, the path shortened in its middle rather than scrolled to.
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setTextElideMode(Qt::ElideMiddle);
    m_list->setWordWrap(false);
    m_list->setSpacing(4);
    AddItems(m_list, rows);
    if (!rows.empty()) m_list->setCurrentRow(0);
    m_list->setMinimumWidth(520);
    explanation->setBuddy(m_list);
    layout->addWidget(m_list);
    connect(m_list, &QListWidget::itemActivated, this, [this] { accept(); });

    const QString anotherText = QStringLiteral("Choose another folder\u2026");
    m_another = new QPushButton(anotherText, this);
    BindControl(m_another, kChooseAnother, "chooseAnotherButton", anotherText);
    // This result must differ from Accepted and Rejected, as AskForSimulatorFolder tells by it
    // that the picker is wanted.
    connect(m_another, &QPushButton::clicked, this, [this] { done(kAnotherFolder); });
    const OkCancelRow buttons = MakeOkCancelRow(this, QStringLiteral("Use this folder"), kOk, kCancel);
    buttons.layout->insertWidget(0, m_another);
    buttons.layout->insertStretch(1, 1);
    layout->addLayout(buttons.layout);
    connect(buttons.ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    NameCaptionControls(this);
    // Each call places its second widget right after its first, so the chain has to be built from
    // front to back.
    setTabOrder(m_list, m_another);
    setTabOrder(m_another, buttons.ok);
    setTabOrder(buttons.ok, buttons.cancel);
    m_list->setFocus();
    SettleSize(this);
}

// Equal rows leave the list untouched, and with it the user's selection and scroll position.
void SimulatorChooser::ShowRows(const std::vector<ChooserRow>& rows) {
    if (rows == m_rows) return;
    // Read before m_rows changes: the list's current row is an index into the old rows.
    const std::optional<std::string> chosen = ChosenFolder();
    m_rows = rows;
    m_list->clear();
    AddItems(m_list, m_rows);
    int row = m_rows.empty() ? -1 : 0;
    // The selection follows the folder, not the position. With B chosen from A, B, the new rows C,
    // A, B select row 2; if B is gone, row 0 is selected, and with no rows at all, -1 selects
    // nothing. Should a folder occur twice, the later row wins.
    for (std::size_t i = 0; chosen && i < m_rows.size(); ++i)
        if (m_rows[i].folder == *chosen) row = static_cast<int>(i);
    m_list->setCurrentRow(row);
}

// Empty when no row is current, as in an empty list, so an accepted dialog can still have no
// folder.
std::optional<std::string> SimulatorChooser::ChosenFolder() const {
    const int row = m_list->currentRow();
    if (row < 0 || static_cast<std::size_t>(row) >= m_rows.size()) return std::nullopt;
    return m_rows[static_cast<std::size_t>(row)].folder;
}

bool SimulatorChooser::event(QEvent* event) {
    const bool handled = QDialog::event(event);
    // The rows found before are on the screen; the search runs once they are.
    if (event->type() == QEvent::Paint && m_searchAgain) {
        // The zero timer waits for the event loop, and having this as its context drops the call
        // if the dialog is destroyed first. The search runs on the interface's thread, so the
        // dialog doesn't respond until it returns.
        QTimer::singleShot(0, this, [this, search = std::move(m_searchAgain)] { ShowRows(search()); });
        // A moved-from std::function has no specified state; clearing it makes sure that later
        // paints start no second search.
        m_searchAgain = nullptr;
    }
    return handled;
}

// With nothingFound the dialog opens with a text saying so, above the usual explanation.
SimulatorFolderPicker::SimulatorFolderPicker(discovery::Edition edition, QWidget* parent, bool nothingFound)
    : QDialog(parent), m_edition(edition) {
    const discovery::FolderChoiceTexts& texts = discovery::ChoiceTexts(edition);
    setWindowTitle(FromView(texts.pickerTitle));
    auto* layout = new QVBoxLayout(this);
    if (nothingFound) {
        QLabel* notFound = Explanation(texts.notFoundText, this);
        notFound->setObjectName(QStringLiteral("notFoundText"));
        notFound->setAccessibleName(notFound->text());
        layout->addWidget(notFound);
    }
    QLabel* explanation = Explanation(texts.pickerText, this);
    layout->addWidget(explanation);

    auto* fieldRow = new QHBoxLayout;
    m_folder = new QLineEdit(this);
    BindControl(m_folder, kFolderField, "folderField", QStringLiteral("Folder"));
    m_folder->setMinimumWidth(420);
    explanation->setBuddy(m_folder);
    const QString browseText = QStringLiteral("Browse\u2026");
    auto* browse = new QPushButton(browseText, this);
    BindControl(browse, kBrowse, "browseButton", browseText);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then open
    // the browser instead of accepting the folder.
    browse->setAutoDefault(false);
    connect(browse, &QPushButton::clicked, this, &SimulatorFolderPicker::Browse);
    fieldRow->addWidget(m_folder, 1);
    fieldRow->addWidget(browse);
    layout->addLayout(fieldRow);

    const OkCancelRow buttons = MakeOkCancelRow(this, QStringLiteral("Use this folder"), kOk, kCancel);
    layout->addLayout(buttons.layout);
    connect(buttons.ok, &QPushButton::clicked, this, &SimulatorFolderPicker::accept);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    NameCaptionControls(this);
    setTabOrder(m_folder, browse);
    setTabOrder(browse, buttons.ok);
    setTabOrder(buttons.ok, buttons.cancel);
    m_folder->setFocus();
    SettleSize(this);
}

std::string SimulatorFolderPicker::Folder() const { return m_folder->text().toStdString(); }

// The browser starts at the folder now in the field. Cancelling it returns an empty string, which
// must not wipe what was typed; a chosen folder is checked only in accept().
void SimulatorFolderPicker::Browse() {
    const QString chosen = QFileDialog::getExistingDirectory(this, windowTitle(), m_folder->text());
    if (!chosen.isEmpty()) m_folder->setText(chosen);
}

// A folder that draws a warning keeps the dialog open, because the base accept() is not reached.
// The text is selected so that typing replaces it.
void SimulatorFolderPicker::accept() {
    if (auto warning = discovery::PickedFolderWarning(m_edition, Folder())) {
        ShowMessage(this, FromView(*warning), QStringLiteral("WARNING"), MessageIcon::kExclamation);
        m_folder->setFocus();
        m_folder->selectAll();
        return;
    }
    QDialog::accept();
}

// Cancelling the list ends the whole question, while cancelling the picker goes back to the list
// if there is one. With no rows the picker comes first, and cancelling it ends the question.
std::optional<std::string> AskForSimulatorFolder(discovery::Edition edition, std::vector<ChooserRow> rows,
                                                 QWidget* parent, const SearchAgain& searchAgain) {
    for (;;) {
        if (!rows.empty()) {
            // Each round builds a new chooser with its own copy of searchAgain, so coming back
            // from the picker searches once more.
            SimulatorChooser chooser(edition, rows, parent, searchAgain);
            const int result = chooser.exec();
            rows = chooser.Rows();  // what the user saw last
            if (result == QDialog::Accepted) {
                if (auto folder = chooser.ChosenFolder()) return folder;
                // Accepted with no current row: ask again. If the search emptied the list, rows is
                // empty by now and the next round goes to the picker.
                continue;
            }
            if (result != SimulatorChooser::kAnotherFolder) return std::nullopt;
        }
        SimulatorFolderPicker picker(edition, parent, rows.empty());
        if (picker.exec() == QDialog::Accepted) return picker.Folder();
        if (rows.empty()) return std::nullopt;
    }
}

// Empty only when the user gave up; a failed save is reported on stderr and the choice is still
// returned.
std::optional<std::string> AskForAndRememberSimulatorFolder(discovery::Edition edition,
                                                            const discovery::SearchEnvironment& env,
                                                            const std::vector<ChooserRow>& rows, QWidget* parent,
                                                            const SearchAgain& searchAgain) {
    auto chosen = AskForSimulatorFolder(edition, rows, parent, searchAgain);
    if (!chosen) return std::nullopt;
    fs::SaveFailure failure;
    // Not remembering costs only the question next time.
    if (!discovery::RememberFolder(env, edition, *chosen, &failure))
        std::fprintf(stderr, "The chosen folder could not be remembered: %s\n", fs::CauseText(failure).c_str());
    return chosen;
}

std::optional<std::string> AskAndRememberSimulatorFolder(discovery::Edition edition,
                                                         const discovery::SearchEnvironment& env,
                                                         const std::vector<ChooserRow>& rows) {
    // No parent and no search are passed here, so the dialogs stand alone and the list keeps the
    // rows it was given.
    auto chosen = AskForAndRememberSimulatorFolder(edition, env, rows);
    if (!chosen) {
        const std::string& text = discovery::ChoiceTexts(edition).cancelledText;
        std::fprintf(stderr, "%s\n", text.c_str());
        ShowMessage(nullptr, FromView(text), QStringLiteral("WARNING"), MessageIcon::kExclamation);
    }
    return chosen;
}

}  // namespace quorvane::ui
