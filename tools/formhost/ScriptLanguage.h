#pragma once
// The commands of the script language, one table of them.

#include <cstddef>
#include <limits>
#include <span>
#include <string_view>

#include "ScriptLexer.h"

namespace formhost {

class ScriptSession;

// One command as the script wrote it: the words after the command's name.
// Each call has words of its own (a handler's command runs a copy of the
// stored one), so a command may take a word's text instead of copying it.
struct CommandCall {
    ScriptSession& session;
    std::span<Word> args;
    int line;
};

using CommandAction = void (*)(const CommandCall& call);

inline constexpr std::size_t kAnyWordCount = std::numeric_limits<std::size_t>::max();

struct CommandDefinition {
    std::string_view name;
    std::string_view usage;  // for the message about a wrong number of words
    std::size_t minArgs;
    std::size_t maxArgs;
    CommandAction run;
};

// The command of that name, or nullptr.
const CommandDefinition* FindCommand(std::string_view name);
// Every command, in the order the help lists them.
std::span<const CommandDefinition> ScriptCommands();

// The actions, grouped by what they work on.
namespace commands {
// ControlCommands.cpp
void New(const CommandCall& call);
void Set(const CommandCall& call);
void Get(const CommandCall& call);
void Free(const CommandCall& call);
void Loading(const CommandCall& call);
// InputCommands.cpp
void Type(const CommandCall& call);
void Paste(const CommandCall& call);
void Edit(const CommandCall& call);
void Key(const CommandCall& call);
void Pick(const CommandCall& call);
void Focus(const CommandCall& call);
void Blur(const CommandCall& call);
void Click(const CommandCall& call);
// HandlerCommands.cpp
void On(const CommandCall& call);
void Off(const CommandCall& call);
void Unhandle(const CommandCall& call);
// FormCommands.cpp
void Save(const CommandCall& call);
void Load(const CommandCall& call);
void Print(const CommandCall& call);
// DataCommands.cpp
void Open(const CommandCall& call);
void Close(const CommandCall& call);
void Param(const CommandCall& call);
void Resolve(const CommandCall& call);
void First(const CommandCall& call);
void Prior(const CommandCall& call);
void Next(const CommandCall& call);
void Last(const CommandCall& call);
void MoveBy(const CommandCall& call);
void Locate(const CommandCall& call);
// `edit` with a data set's name alone; with a text, `edit` is the user's.
void EditRecord(const CommandCall& call);
void Insert(const CommandCall& call);
void Append(const CommandCall& call);
void Post(const CommandCall& call);
void Cancel(const CommandCall& call);
void Delete(const CommandCall& call);
void Refresh(const CommandCall& call);
void Field(const CommandCall& call);
void Record(const CommandCall& call);
// SessionCommands.cpp
void Decimal(const CommandCall& call);
void Trace(const CommandCall& call);
}  // namespace commands

}  // namespace formhost
