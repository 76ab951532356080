// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The class folder: a folder the class already shares (a school share, a synced folder) where
// each learner publishes a snapshot of their history under their chosen name, the teacher puts
// assignments, and Compare and the gradebook read the whole class. No server: only files.
#pragma once

#include <string>
#include <vector>

#include "history/assignments.h"
#include "platform/practice_history.h"
#include "platform/types.h"

namespace history {

// [ClassFolder] in the defaults file: Folder, Name, PublishAfterSession (0 or 1).
struct ClassFolderSettings {
    std::string folder;
    std::string name;  // as the learner typed it
    bool publishAfterSession = false;
};
ClassFolderSettings classFolderSettings();
[[nodiscard]] bool writeClassFolderSettings(const ClassFolderSettings& settings);

// Pure: a chosen name as a file's name. Path separators, control characters and the characters
// a Windows share refuses (: * ? " < > |) become "_"; leading dots and blanks go (a hidden file
// is no learner's) and so do trailing dots and blanks; at most 100 bytes, cut between UTF-8
// characters. Nothing left: "".
std::string safeLearnerName(const std::string& name);
// The learner's snapshot in the folder: "<folder>/<safe name>.sqlite".
std::string snapshotPath(const std::string& folder, const std::string& name);

// A learner's snapshot read for the gradebook: their identifier (the file's name without
// ".sqlite") and their rows.
struct ClassLearner {
    std::string id;
    std::vector<platform::AnswerRow> rows;
};
// Pure: the result of an assignment, the share of its answers right at the first try, 0 to 100
// rounded half up; -1 when the learner has no answer to it. An assignment's answers are those of
// its lessons: the rows whose drill id is a lesson's of the course the file names.
int assignmentResult(const std::vector<platform::AnswerRow>& rows, const Assignment& assignment);
// Pure: the gradebook as CSV that a learning platform's grade import reads (RFC 4180: a
// heading row, commas, quotes where a field needs them, CRLF): the column "Email address", then
// one column per assignment by its id, one row per learner, an empty cell for no answer.
std::string gradebookCsv(const std::vector<ClassLearner>& learners,
                         const std::vector<Assignment>& assignments);

// Score > Publish to Class Folder...: the snapshot, then what came of it.
void publishCommand();
// After each session when the setting asks: quiet unless it fails (told once per run).
void publishAfterSession();
// Compare with a class folder set: every snapshot of the folder, one learner each, a file that
// cannot be read named and skipped. False when no class folder is set.
bool compareClassFolder();
// Score > Export Gradebook...: the save dialog, then the file.
void exportGradebookCommand(platform::Hwnd owner);
// Settings > Class Folder...
void classFolderCommand(platform::Hwnd owner);
void resetClassFolderState();

platform::LResult CLASSFOLDERDLGPROC(platform::Hwnd dialog, unsigned message,
                                     platform::WParam wParam, platform::LParam lParam);

}  // namespace history
