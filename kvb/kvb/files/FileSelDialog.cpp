/*
 * Keeps status, mode and file in step while the player picks them. OnStatus refills the list and
 * OnMode does so when needed; FillList gets the names from ListSource and ListFiles, then
 * ShowSelection loads the preview of the selected one. The results live in status_, mode_ and
 * fileName_, which are updated on each change rather than gathered at closing. listed_ runs
 * parallel to the rows of the list box and is also what the timer compares the folder with.
 */
#include "kvb/kvb/files/FileSelDialog.h"

#include <array>
#include <filesystem>

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "common/addons/Auxiliary.h"
#include "common/addons/HelpManuals.h"
#include "common/platform/MessageSink.h"
#include "common/platform/ProgramStarter.h"
#include "common/xmfc/QuestionChooser.h"
#include "common/xmfc/WxText.h"
#include "kvb/kvb/files/FilePreview.h"
#include "kvb/kvb/files/GameFileNames.h"

namespace {

constexpr const char* kCaption = "File Selection Dialog";
// ShowSelection cuts a longer file name to this many characters.
constexpr std::size_t kMaxEntryName = 1024;

struct ModeRadio {
  int id;
  const char* label;
  ModemMode mode;
};

// Both the buttons and the lookup in OnMode come from this table. kNormal must stay in it, since
// its button carries wxRB_GROUP and has to come first to open the group.
constexpr std::array<ModeRadio, 5> kModeRadios{{
    {FileSelDialog::kNormal, "Normal", ModemMode::None},
    {FileSelDialog::kDirectPlayHost, "Direct-Play Host", ModemMode::NetworkHost},
    {FileSelDialog::kDirectPlayCaller, "Direct-Play Caller", ModemMode::NetworkCaller},
    {FileSelDialog::kPlayByEmail, "Play-By-E-Mail", ModemMode::PlayByEmail},
    {FileSelDialog::kHotSeat, "Two-Player Hot-Seat", ModemMode::HotSeat},
}};

constexpr std::array<std::pair<int, const char*>, 3> kStatusRadios{{
    {FileSelDialog::kNew, "New"},
    {FileSelDialog::kOldByName, "Old (by Name)"},
    {FileSelDialog::kOldByDate, "Old (by Date)"},
}};

// An id other than the two old-game ones counts as New.
FileStatus StatusOf(int id) {
  if (id == FileSelDialog::kOldByName) return FileStatus::OldByName;
  if (id == FileSelDialog::kOldByDate) return FileStatus::OldByDate;
  return FileStatus::New;
}

// Compares position by position, so another order is a change too. The write time counts as well:
// a battle saved again under its old name makes the listings differ.
bool SameListing(const std::vector<ListedFile>& a, const std::vector<ListedFile>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].name != b[i].name || a[i].written != b[i].written) return false;
  }
  return true;
}

}  // namespace

FileSelDialog::FileSelDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, kCaption, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "FileSelDialog"),
      watch_(this, kFolderWatchTimer) {
  // The controls must exist before FillList, which writes to them. The timer is not started here,
  // as the dialog opens on New and only old games are watched.
  Build();
  FillList();
  CentreOnParent();
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { WatchFolder(); }, kFolderWatchTimer);
}

void FileSelDialog::Build() {
  auto* status = new wxStaticBoxSizer(wxVERTICAL, this, "Status");
  for (const auto& [id, label] : kStatusRadios) {
    auto* radio = new wxRadioButton(status->GetStaticBox(), id, label, wxDefaultPosition, wxDefaultSize,
                                    id == kNew ? wxRB_GROUP : 0);
    status->Add(radio, 0, wxALL, 2);
    // The lambda keeps its own copy of the id, as it runs long after the loop has ended.
    radio->Bind(wxEVT_RADIOBUTTON, [this, statusId = id](wxCommandEvent&) { OnStatus(statusId); });
  }
  auto* mode = new wxStaticBoxSizer(wxVERTICAL, this, "Mode");
  for (const ModeRadio& entry : kModeRadios) {
    auto* radio = new wxRadioButton(mode->GetStaticBox(), entry.id, entry.label, wxDefaultPosition, wxDefaultSize,
                                    entry.id == kNormal ? wxRB_GROUP : 0);
    mode->Add(radio, 0, wxALL, 2);
    radio->Bind(wxEVT_RADIOBUTTON, [this, id = entry.id](wxCommandEvent&) { OnMode(id); });
  }
  // SetValue sends no radio event, so OnStatus and OnMode do not run here; the two checked buttons
  // must match the starting values of status_ and mode_.
  dynamic_cast<wxRadioButton*>(FindWindow(kNew))->SetValue(true);
  dynamic_cast<wxRadioButton*>(FindWindow(kNormal))->SetValue(true);

  auto* left = new wxBoxSizer(wxVERTICAL);
  left->Add(status, 0, wxEXPAND | wxBOTTOM, 6);
  left->Add(mode, 0, wxEXPAND);

  list_ = new wxListBox(this, kFiles, wxDefaultPosition, wxSize(220, 220), 0, nullptr, wxLB_SINGLE);
  list_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { ShowSelection(); });
  list_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { EndModal(wxID_OK); });

  auto* fields = new wxFlexGridSizer(2, 4, 6);
  // Counted from zero: column 1 holds the text boxes and row 3 the description, so spare room goes
  // to the multi-line text.
  fields->AddGrowableCol(1);
  fields->AddGrowableRow(3);
  const auto field = [&](int id, const char* label, long style, wxSize size) {
    fields->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTRE_VERTICAL);
    fields->Add(new wxTextCtrl(this, id, wxEmptyString, wxDefaultPosition, size, style | wxTE_READONLY), 1, wxEXPAND);
  };
  field(kTitle, "Title", 0, wxSize(320, -1));
  field(kTurns, "Turns", 0, wxSize(60, -1));
  field(kDesigner, "Designer", 0, wxSize(320, -1));
  field(kDescription, "Description", wxTE_MULTILINE | wxTE_WORDWRAP, wxSize(320, 140));

  auto* files = new wxBoxSizer(wxHORIZONTAL);
  files->Add(list_, 0, wxEXPAND | wxRIGHT, 8);
  files->Add(fields, 1, wxEXPAND);

  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(left, 0, wxEXPAND | wxRIGHT, 8);
  top->Add(files, 1, wxEXPAND);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  const std::array<std::pair<int, const char*>, 5> labels{
      {{wxID_OK, "OK"}, {wxID_CANCEL, "Cancel"}, {kDelete, "Delete"}, {kPbemFolder, "PBEM Folder..."}, {kHelp, "Help"}}};
  // OK and Cancel get no handler below because wxDialog itself ends the modal loop for these
  // standard ids.
  for (const auto& [id, label] : labels) buttons->Add(new wxButton(this, id, label), 0, wxALL, 4);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDelete(); }, kDelete);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPbemFolder(); }, kPbemFolder);
  Bind(wxEVT_BUTTON, [](wxCommandEvent&) { OpenHelpPdf("user.pdf", "KV_D_FileSel"); }, kHelp);

  auto* whole = new wxBoxSizer(wxVERTICAL);
  whole->Add(top, 1, wxEXPAND | wxALL, 8);
  whole->Add(buttons, 0, wxALIGN_CENTRE_HORIZONTAL | wxBOTTOM, 6);
  SetSizerAndFit(whole);
  SetDefaultItem(FindWindow(wxID_OK));
}

wxTextCtrl* FileSelDialog::Field(int id) const { return dynamic_cast<wxTextCtrl*>(FindWindow(id)); }

void FileSelDialog::OnStatus(int id) {
  // Set first, because OldGame, FillList and StartOrStopWatch all read it.
  status_ = StatusOf(id);
  FindWindow(kDesigner)->Enable(!OldGame());
  FindWindow(kDescription)->Enable(!OldGame());
  FillList();
  StartOrStopWatch();
}

void FileSelDialog::OnMode(int id) {
  const ModemMode previous = mode_;
  for (const ModeRadio& entry : kModeRadios) {
    if (entry.id == id) mode_ = entry.mode;
  }
  const bool caller = mode_ == ModemMode::NetworkCaller;
  // The buttons are only disabled; status_ keeps its value, so the checked one still holds when
  // another mode enables them again.
  for (const auto& [statusId, label] : kStatusRadios) FindWindow(statusId)->Enable(!caller);
  // Going from Normal to Hot-Seat with New chosen leaves the list and its selection alone; with an
  // old game the same step refills it, and entering or leaving caller mode refills it in either
  // status.
  if (OldGame() || caller || previous == ModemMode::NetworkCaller) FillList();
}

// The list shows the source's files; the first is selected and shown.
void FileSelDialog::FillList() {
  // list_ and listed_ are emptied and refilled together in one order, since ShowSelection uses the
  // row number as an index into listed_. Without a source both stay empty.
  list_->Clear();
  listed_.clear();
  const std::optional<FileListSource> source = ListSource(status_, mode_);
  FindWindow(kDelete)->Enable(OldGame());
  if (source) listed_ = ListFiles(*source, status_);
  for (const ListedFile& file : listed_) list_->Append(FromAnsi(file.name));
  if (!listed_.empty()) list_->SetSelection(0);
  // SetSelection sends no list event, so the preview is refreshed by hand; for an empty list this
  // clears the old name and fields.
  ShowSelection();
}

void FileSelDialog::ShowSelection() {
  // Cleared before the test below, so that with nothing selected FileName() is empty and OnDelete
  // returns at once.
  fileName_.clear();
  for (const int id : {kTitle, kTurns, kDesigner, kDescription}) Field(id)->Clear();
  const int selected = list_->GetSelection();
  if (selected == wxNOT_FOUND || selected >= static_cast<int>(listed_.size())) return;
  fileName_ = listed_[selected].name.substr(0, kMaxEntryName);
  const FilePreview preview = ReadListedFilePreview(fileName_, mode_, !OldGame());
  Field(kTitle)->ChangeValue(FromAnsi(preview.title));
  Field(kTurns)->ChangeValue(FromAnsi(preview.turns));
  Field(kDesigner)->ChangeValue(FromAnsi(preview.designer));
  Field(kDescription)->ChangeValue(FromAnsiLines(preview.description));
}

void FileSelDialog::StartOrStopWatch() {
  if (OldGame()) {
    // A running timer is left alone when the player goes from one old-game order to the other;
    // starting it again would begin its interval anew.
    if (!watch_.IsRunning()) watch_.Start(kFolderWatchInterval);
  } else {
    watch_.Stop();
  }
}

void FileSelDialog::WatchFolder() {
  if (!OldGame()) return;
  const std::optional<FileListSource> source = ListSource(status_, mode_);
  if (!source) return;
  // Refilled only on a difference, because FillList moves the selection back to the first file and
  // would otherwise undo the player's choice every second.
  if (!SameListing(ListFiles(*source, status_), listed_)) FillList();
}

void FileSelDialog::OnDelete() {
  if (fileName_.empty()) return;
  if (CurrentQuestionChooser().AskYesNo(this, "OK to delete selected file?", kCaption) != QuestionAnswer::Yes) return;
  std::string why;
  if (!DeleteSavedFile(fileName_, why)) ShowMessage(why, kCaption);
  // Refilled after a failed deletion too, so the list shows what the folder holds now.
  FillList();
}

void FileSelDialog::OnPbemFolder() {
  // Without a located folder the plain name is used, resolved against the current folder: "Saves"
  // in "/games/kvb" is opened as "/games/kvb/Saves/".
  const std::string folder = LocateFile(kSavesFolder).value_or(kSavesFolder);
  const std::string absolute = std::filesystem::absolute(folder).string();
  if (!StartDetachedProgram({"xdg-open", absolute + "/"})) ShowMessage("Cannot open the folder " + absolute, kCaption);
}
