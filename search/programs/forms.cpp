#include "search/programs/forms.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>

#include "base/io/whole_file.h"
#include "base/text/code_page.h"
#include "search/forms/form_texts.h"
#include "search/programs/grid_print.h"
#include "search/programs/hit_table.h"
#include "search/programs/qt_text.h"
#include "search/settings/profile.h"
#include "search/terms/split.h"

namespace tolbrix::search {

namespace {

constexpr const char* kHelpFile = "TQZOEK.TXT";
constexpr const char* kMonospace = "Liberation Mono";  // stands in for Courier New
constexpr int kDefaultConfigColumn = 100;
constexpr double kPrintScale = 0.6;
enum ConfigColumn { kSectionColumn, kGenealogyColumn, kDescriptionColumn };

QString text(const Tool& tool, FormText which) {
  return qt(formText(which, tool.common.languageNumber));
}

QPushButton* button(const QString& caption, QWidget* parent) {
  auto* made = new QPushButton(caption, parent);
  made->setAutoDefault(false);
  return made;
}

QPlainTextEdit* readOnlyMemo(QWidget* parent) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setReadOnly(true);
  memo->setFont(QFont(kMonospace, 9));
  return memo;
}

void placeWindow(QWidget& window, const WindowPlace& place) {
  if (place == WindowPlace{}) {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
      window.move(screen->availableGeometry().center() - window.rect().center());
    return;
  }
  window.resize(place.width.value_or(window.width()), place.height.value_or(window.height()));
  window.move(place.left.value_or(window.x()), place.top.value_or(window.y()));
}

// Letters a to z typed into the genealogy column become capitals, as file names are stored.
class UpperCaseDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
      QObject::connect(line, &QLineEdit::textEdited, line, [line](const QString& typed) {
        const int cursor = line->cursorPosition();
        line->setText(qt(upperAscii(ansi(typed))));
        line->setCursorPosition(cursor);
      });
    }
    return editor;
  }
};

}  // namespace

RememberedWindow::RememberedWindow(Tool& tool, const char* valueName, QWidget* parent)
    : QDialog(parent), tool_(tool), valueName_(valueName) {}

RememberedWindow::~RememberedWindow() {
  RegSchrijven(tool_.registry, kConfigurationKey, valueName_, windowPlaceText(width(), height(), x(), y()));
}

InfoForm::InfoForm(Tool& tool, QWidget* parent)
    : RememberedWindow(tool, "Window5", parent), memo_(readOnlyMemo(this)) {
  auto* layout = new QVBoxLayout(this);
  auto* ok = button("Ok", this);
  ok->setDefault(true);
  layout->addWidget(memo_);
  layout->addWidget(ok, 0, Qt::AlignHCenter);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  resize(555, 364);
  placeWindow(*this, parseWindowPlace(RegLezen(tool.registry, kConfigurationKey, "Window5")));
}

void InfoForm::showCell(const QString& caption, const QString& cell) {
  setWindowTitle(caption);
  memo_->setPlainText(cell);
  exec();
}

HelpForm::HelpForm(Tool& tool, QWidget* parent) : RememberedWindow(tool, "Window4", parent) {
  setWindowTitle("Help");
  auto* memo = readOnlyMemo(this);
  auto* ok = button("Ok", this);
  ok->setDefault(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(memo);
  layout->addWidget(ok, 0, Qt::AlignHCenter);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  const std::string& code = tool.common.languageCode;
  if (code.empty() || code == "NL" || code == "D" || code == "GB" || code == "F") {
    if (const auto help = base::readWholeFile(PadAbsoluut(tool.common.languageDir, kHelpFile)))
      memo->setPlainText(qt(base::OEMnaarANSI(*help)));
  }
  resize(627, 421);
  placeWindow(*this, parseWindowPlace(RegLezen(tool.registry, kConfigurationKey, "Window4")));
}

ConfigForm::ConfigForm(Tool& tool, MainFormModel& model, QWidget* parent)
    : RememberedWindow(tool, "Window3", parent), model_(model), grid_(new QTableWidget(this)) {
  setWindowTitle(text(tool, FormText::ConfigCaption));
  grid_->setColumnCount(3);
  grid_->setHorizontalHeaderLabels({text(tool, FormText::SearchFileColumn),
                                    text(tool, FormText::GenealogyColumn),
                                    text(tool, FormText::DescriptionColumn)});
  grid_->verticalHeader()->hide();
  grid_->setObjectName("StringGrid2");
  grid_->setItemDelegateForColumn(kGenealogyColumn, new UpperCaseDelegate(grid_));
  const std::string widths = RegLezen(tool.registry, kConfigurationKey, "ColWidths");
  const auto stored = columnWidths(widths, std::vector<int>(3, 0), 1 << 20);
  widthsStored_ = !widths.empty() && stored;
  for (int column = 0; column < 3; ++column)
    grid_->setColumnWidth(column,
                          widthsStored_ ? (*stored)[static_cast<std::size_t>(column)] : kDefaultConfigColumn);
  auto* ok = button("Ok", this);
  ok->setDefault(true);
  auto* cancel = button(text(tool, FormText::Cancel), this);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(grid_, 1);
  layout->addLayout(buttons);
  ok->setObjectName("cmdOk");
  cancel->setObjectName("cmdAnnuleren");
  connect(ok, &QPushButton::clicked, this, &ConfigForm::reject);
  connect(cancel, &QPushButton::clicked, this, [this] { done(Rejected); });
  resize(580, 380);
  placeWindow(*this, parseWindowPlace(RegLezen(tool.registry, kConfigurationKey, "Window3")));
}

int ConfigForm::exec() {
  fill();
  return QDialog::exec();
}

void ConfigForm::reject() {
  save();
  done(Accepted);
}

void ConfigForm::fill() {
  grid_->setVisible(model_.hasFiles());
  grid_->setRowCount(static_cast<int>(model_.files().size()));
  const ProfileFile profile = ProfileFile::load(model_.settingsFile());
  for (int row = 0; row < grid_->rowCount(); ++row) {
    const SearchFileEntry& file = model_.files()[static_cast<std::size_t>(row)].file;
    const std::string section = file.settingsSection();
    auto* name = new QTableWidgetItem(qt(section));
    name->setFlags(name->flags() & ~Qt::ItemIsEditable);
    grid_->setItem(row, kSectionColumn, name);
    grid_->setItem(row, kGenealogyColumn,
                   new QTableWidgetItem(qt(profile.value(section, "TOLBRIX file").value_or(""))));
    grid_->setItem(row, kDescriptionColumn,
                   new QTableWidgetItem(qt(profile.value(section, "Description").value_or(""))));
  }
  if (widthsStored_) return;
  // Until the user sets the widths, each column shows its header and its cells whole.
  for (int column = 0; column < grid_->columnCount(); ++column) {
    grid_->resizeColumnToContents(column);
    grid_->setColumnWidth(column, std::max(grid_->columnWidth(column), kDefaultConfigColumn));
  }
}

void ConfigForm::save() {
  if (!IsAlleenLezen(model_.settingsFile())) {
    ProfileFile profile = ProfileFile::load(model_.settingsFile());
    for (int row = 0; row < grid_->rowCount(); ++row) {
      const std::string section = ansi(grid_->item(row, kSectionColumn)->text());
      profile.set(section, "TOLBRIX file", ansi(grid_->item(row, kGenealogyColumn)->text()));
      profile.set(section, "Description", ansi(grid_->item(row, kDescriptionColumn)->text()));
    }
    if (const platform::Status saved = profile.save(); !saved)
      QMessageBox::warning(this, windowTitle(), qt(saved.error().message));
  }
  std::vector<int> widths;
  for (int column = 0; column < 3; ++column) widths.push_back(grid_->columnWidth(column));
  RegSchrijven(tool_.registry, kConfigurationKey, "ColWidths", widthsText(widths));
}

ResultForm::ResultForm(Tool& tool, MainFormModel& model, QWidget* parent)
    : RememberedWindow(tool, "Window2", parent),
      model_(model),
      searched_(new QLabel(this)),
      total_(new QLabel(this)),
      print_(button(text(tool, FormText::Print), this)),
      open_(button("TOLBRIX", this)),
      files_(new QListWidget(this)),
      grid_(new QTableView(this)),
      info_(new InfoForm(tool, this)) {
  setWindowTitle(text(tool, FormText::ResultCaption));
  const std::pair<QWidget*, const char*> names[] = {{searched_, "lblGezocht"}, {total_, "lblAantal"},
                                                    {print_, "cmdAfdrukken"},  {open_, "cmdTOLBRX"},
                                                    {files_, "lstBestanden"},  {grid_, "StringGrid1"}};
  for (const auto& [widget, name] : names) widget->setObjectName(name);
  auto* group = new QGroupBox(this);
  auto* facts = new QGridLayout(group);
  facts->addWidget(new QLabel(text(tool, FormText::SearchedFor), group), 0, 0);
  facts->addWidget(searched_, 0, 1);
  facts->addWidget(new QLabel(text(tool, FormText::RecordsFound), group), 1, 0);
  facts->addWidget(total_, 1, 1);
  facts->setColumnStretch(1, 1);
  auto* close = button(text(tool, FormText::Close), this);
  auto* top = new QHBoxLayout;
  top->addWidget(group, 1);
  for (QPushButton* each : {print_, open_, close}) top->addWidget(each, 0, Qt::AlignTop);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(files_, 1);
  layout->addWidget(grid_, 3);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->verticalHeader()->hide();
  grid_->verticalHeader()->setDefaultSectionSize(18);
  grid_->hide();
  // A file is shown once the user picks it: the list's focus alone makes its first row current
  // without choosing it.
  connect(files_, &QListWidget::itemSelectionChanged, this, &ResultForm::showFile);
  connect(grid_, &QTableView::doubleClicked, this, &ResultForm::cellDetail);
  connect(grid_->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, &ResultForm::fitColumn);
  connect(grid_->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { keepColumnWidths(); });
  connect(print_, &QPushButton::clicked, this, &ResultForm::print);
  connect(open_, &QPushButton::clicked, this, &ResultForm::openHit);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  resize(560, 403);
  placeWindow(*this, parseWindowPlace(RegLezen(tool.registry, kConfigurationKey, "Window2")));
}

ResultForm::~ResultForm() = default;

void ResultForm::search(const QString& searchText) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  searchText_ = searchText;
  files_->blockSignals(true);
  files_->clear();
  files_->blockSignals(false);
  grid_->setModel(nullptr);
  table_.reset();
  count_ = countHits(model_, ansi(searchText));
  for (const FileHits& hits : count_.files)
    files_->addItem(QString::number(hits.hits) + "\t" + qt(model_.files()[hits.file].file.description));
  total_->setText(QString::number(count_.total));
  searched_->setText(searchText);
  grid_->hide();
  updateButtons();
  QApplication::restoreOverrideCursor();
  if (count_.failure) QMessageBox::warning(this, windowTitle(), qt(count_.failure->message));
}

const SearchFileEntry* ResultForm::shownFile() const {
  const QListWidgetItem* picked = files_->currentItem();
  if (picked == nullptr || !picked->isSelected()) return nullptr;
  const int row = files_->row(picked);
  if (row < 0 || static_cast<std::size_t>(row) >= count_.files.size()) return nullptr;
  return &model_.files()[count_.files[static_cast<std::size_t>(row)].file].file;
}

HitPlace ResultForm::hitPlace() const {
  return {model_.settingsFile(), tool_.common.programDir, tool_.common.languageDir, tool_.common.languageCode,
          tool_.arguments};
}

void ResultForm::showFile() {
  const SearchFileEntry* file = shownFile();
  if (file == nullptr) {
    grid_->hide();
    updateButtons();
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  grid_->hide();
  grid_->setModel(nullptr);
  table_.reset();
  const std::string section = file->settingsSection();
  const Charset charset = charsetOf(TekensetLezen(model_.settingsFile(), section));
  const std::vector<Term> terms = termsOf(ansi(searchText_));
  auto hits = RegelsZoeken(section, charset, terms);
  auto reader = HitReader::open(section, charset);
  if (!hits || !reader) {
    QApplication::restoreOverrideCursor();
    QMessageBox::warning(this, windowTitle(), qt(!hits ? hits.error().message : reader.error().message));
    return;
  }
  table_ = std::make_unique<HitTable>(CsvSplitsen(hits->header), std::move(hits->lines), std::move(*reader),
                                      terms);
  grid_->setModel(table_.get());
  // A column is measured over its hits and its header, so that no header is cut.
  const QFontMetrics metrics(grid_->font());
  const QHeaderView& header = *grid_->horizontalHeader();
  measured_.clear();
  for (const std::string& longest : table_->longestFields()) {
    const int column = static_cast<int>(measured_.size());
    measured_.push_back(
        std::max(metrics.horizontalAdvance(qt(longest)), header.sectionSizeHint(column) - kNarrowestColumn));
  }
  const auto widths =
      columnWidths(RegLezen(tool_.registry, file->registryKey(), "ColWidths"), measured_, gridWidth());
  grid_->horizontalHeader()->blockSignals(true);
  for (std::size_t column = 0; widths && column < widths->size(); ++column)
    grid_->setColumnWidth(static_cast<int>(column), (*widths)[column]);
  grid_->horizontalHeader()->blockSignals(false);
  keepColumnWidths();
  grid_->show();
  updateButtons();
  QApplication::restoreOverrideCursor();
}

// The grid is hidden while a file is being shown, and a hidden widget keeps no width of its
// own; the list of files above it spans the same width.
int ResultForm::gridWidth() const {
  return grid_->isVisible() ? grid_->width() : files_->width();
}

void ResultForm::updateButtons() {
  const SearchFileEntry* file = shownFile();
  print_->setEnabled(file != nullptr);
  open_->setEnabled(file != nullptr && canOpenHits(*file, hitPlace()));
}

void ResultForm::keepColumnWidths() {
  const SearchFileEntry* file = shownFile();
  if (file == nullptr || table_ == nullptr) return;
  std::vector<int> widths;
  for (int column = 0; column < table_->columnCount(); ++column) widths.push_back(grid_->columnWidth(column));
  const std::string stored = widthsText(widths);
  if (stored != RegLezen(tool_.registry, file->registryKey(), "ColWidths"))
    RegSchrijven(tool_.registry, file->registryKey(), "ColWidths", stored);
}

void ResultForm::fitColumn(int column) {
  if (column < 0 || static_cast<std::size_t>(column) >= measured_.size()) return;
  grid_->setColumnWidth(column, fittedWidth(measured_[static_cast<std::size_t>(column)], gridWidth()));
  keepColumnWidths();
}

void ResultForm::cellDetail(const QModelIndex& index) {
  if (!index.isValid() || table_ == nullptr) return;
  info_->showCell(qt(table_->headerText(index.column())), qt(table_->field(index.row(), index.column())));
}

void ResultForm::print() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ChosenPrinter chosen = defaultPrinter();
  auto failure = GridAfdrukken(*chosen.printer, *grid_, {}, kPrintScale);
  if (auto unfinished = finishPrinting(chosen, !failure); !failure) failure = std::move(unfinished);
  QApplication::restoreOverrideCursor();
  if (failure) QMessageBox::warning(this, windowTitle(), qt(*failure));
}

void ResultForm::openHit() {
  const SearchFileEntry* file = shownFile();
  if (file == nullptr) return;
  const QModelIndex current = grid_->currentIndex();
  const std::string firstCell = table_ != nullptr && current.isValid() ? table_->field(current.row(), 0) : "";
  auto arguments = hitArguments(*file, hitPlace(), firstCell);
  if (!arguments) {
    QMessageBox::warning(this, windowTitle(), qt(arguments.error().message));
    return;
  }
  if (arguments->empty()) return;
  if (const auto command = hitCommand(std::move(*arguments))) {
    if (const platform::Status started = platform::startDetached(*command); !started)
      QMessageBox::warning(this, windowTitle(), qt(started.error().message));
  }
}

MainForm::MainForm(Tool& tool)
    : RememberedWindow(tool, "Window1", nullptr),
      model_(tool.settingsFile, tool.registry),
      text_(new QLineEdit(this)),
      search_(button(text(tool, FormText::Search), this)),
      all_(button(text(tool, FormText::All), this)),
      none_(button(text(tool, FormText::None), this)),
      config_(button(text(tool, FormText::Config), this)),
      list_(new QListWidget(this)),
      noFiles_(new QLabel(text(tool, FormText::NoSearchFiles), this)),
      result_(new ResultForm(tool, model_, this)),
      configuration_(new ConfigForm(tool, model_, this)),
      help_(new HelpForm(tool, this)) {
  setWindowTitle("TQZOEK");
  search_->setDefault(true);
  const std::pair<QWidget*, const char*> names[] = {
      {text_, "txtzoek"},     {search_, "cmdZoeken"},        {all_, "cmdAlle"},
      {none_, "cmdGeen"},     {config_, "cmdConfig"},        {list_, "chklstBestanden"},
      {result_, "frmResult"}, {configuration_, "frmConfig"}, {noFiles_, "lblGeenBestanden"}};
  for (const auto& [widget, name] : names) widget->setObjectName(name);
  auto* end = button(text(tool, FormText::End), this);
  auto* helpButton = button("Help", this);
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(text(tool, FormText::SearchFor), this), 0, 0);
  layout->addWidget(text_, 0, 1);
  layout->addWidget(search_, 0, 2);
  layout->addWidget(new QLabel(text(tool, FormText::SearchIn), this), 1, 0, Qt::AlignTop);
  layout->addWidget(list_, 1, 1, 4, 1);
  // Until the first search files are made, their place tells where they are made.
  noFiles_->setWordWrap(true);
  noFiles_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  layout->addWidget(noFiles_, 1, 1, 4, 1);
  layout->addWidget(end, 1, 2, Qt::AlignTop);
  layout->addWidget(helpButton, 3, 0, Qt::AlignBottom);
  layout->addWidget(config_, 4, 0, Qt::AlignBottom);
  layout->addWidget(all_, 3, 2, Qt::AlignBottom);
  layout->addWidget(none_, 4, 2, Qt::AlignBottom);
  layout->setRowStretch(2, 1);
  layout->setColumnStretch(1, 1);
  setTabOrder(text_, end);
  setTabOrder(end, search_);
  setTabOrder(search_, list_);

  model_.load(catalogueFolders(tool.common));
  fillList();
  connectControls(*end, *helpButton);
  updateSearchButton();
  updateListButtons();
  resize(580, 380);
  placeWindow(*this, parseWindowPlace(RegLezen(tool.registry, kConfigurationKey, "Window1")));
}

void MainForm::connectControls(QPushButton& end, QPushButton& help) {
  connect(text_, &QLineEdit::textChanged, this, &MainForm::updateSearchButton);
  connect(list_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    model_.tick(static_cast<std::size_t>(list_->row(item)), item->checkState() == Qt::Checked);
    updateSearchButton();
  });
  for (auto [which, ticked] : {std::pair{all_, true}, std::pair{none_, false}}) {
    connect(which, &QPushButton::clicked, this, [this, on = ticked] {
      model_.tickAll(on);
      fillList();
    });
  }
  connect(search_, &QPushButton::clicked, this, [this] {
    result_->search(text_->text());
    result_->setWindowState(result_->windowState() | Qt::WindowMaximized);
    result_->exec();
  });
  connect(&end, &QPushButton::clicked, this, &QDialog::accept);
  connect(config_, &QPushButton::clicked, this, [this] {
    configuration_->exec();
    model_.refreshDescriptions();
    fillList();
  });
  connect(&help, &QPushButton::clicked, help_, &QDialog::exec);
}

void MainForm::fillList() {
  list_->blockSignals(true);
  list_->clear();
  for (const ListedFile& listed : model_.files()) {
    auto* item = new QListWidgetItem(qt(listed.file.description), list_);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(listed.ticked ? Qt::Checked : Qt::Unchecked);
  }
  list_->blockSignals(false);
  updateSearchButton();
}

void MainForm::updateSearchButton() {
  search_->setEnabled(model_.canSearch(ansi(text_->text())));
}

void MainForm::updateListButtons() {
  for (QPushButton* each : {all_, none_, config_}) each->setEnabled(model_.hasFiles());
  list_->setVisible(model_.hasFiles());
  noFiles_->setVisible(!model_.hasFiles());
}

}  // namespace tolbrix::search
