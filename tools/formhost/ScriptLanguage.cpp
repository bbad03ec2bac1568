/*
 * Holds the script's commands in one constant table that ties each name to its usage text, its
 * word limits and its action. Lookup and the full listing both read this table.
 */
#include "ScriptLanguage.h"

#include <array>

namespace formhost {
namespace {
using namespace commands;

// The limits leave out the command's name but count words as written, a list as its items plus two
// parentheses. So set Box Items ("a" "b") counts six words against the minimum of three, though
// the action gets three Word objects.
constexpr std::array kCommands{
    CommandDefinition{"decimal", "decimal SEPARATOR", 1, 1, Decimal},
    CommandDefinition{"new", "new NAME [CLASS]", 1, 2, New},
    CommandDefinition{"set", "set NAME PROP VALUE", 3, kAnyWordCount, Set},
    CommandDefinition{"get", "get NAME PROP", 2, 2, Get},
    CommandDefinition{"type", "type NAME TEXT", 2, 2, Type},
    CommandDefinition{"paste", "paste NAME TEXT", 2, 2, Paste},
    CommandDefinition{"edit", "edit NAME TEXT", 2, 2, Edit},
    CommandDefinition{"key", "key NAME KEY", 2, 2, Key},
    CommandDefinition{"pick", "pick NAME INDEX", 2, 2, Pick},
    CommandDefinition{"focus", "focus NAME", 1, 1, Focus},
    CommandDefinition{"blur", "blur", 0, 0, Blur},
    CommandDefinition{"click", "click NAME", 1, 1, Click},
    CommandDefinition{"loading", "loading NAME on|off", 2, 2, Loading},
    CommandDefinition{"on", "on NAME EVENT COMMAND...", 3, kAnyWordCount, On},
    CommandDefinition{"off", "off NAME EVENT", 2, 2, Off},
    CommandDefinition{"unhandle", "unhandle NAME EVENT", 2, 2, Unhandle},
    CommandDefinition{"trace", "trace +CATEGORY|-CATEGORY|all...", 1, kAnyWordCount, Trace},
    CommandDefinition{"free", "free NAME", 1, 1, Free},
    CommandDefinition{"save", "save FILE", 1, 1, Save},
    CommandDefinition{"load", "load FILE", 1, 1, Load},
    CommandDefinition{"print", "print", 0, 0, Print},
};
}  // namespace

// Names match exactly, case included. The pointer leads into the constant table, so it stays valid
// and needs no freeing.
const CommandDefinition* FindCommand(std::string_view name) {
    for (const CommandDefinition& definition : kCommands)
        if (definition.name == name) return &definition;
    return nullptr;
}

std::span<const CommandDefinition> ScriptCommands() { return kCommands; }

}  // namespace formhost
