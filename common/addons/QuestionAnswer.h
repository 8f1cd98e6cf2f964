#pragma once

// The player's answer to a Yes, No or Cancel question, whether the rules or a window asked it.
enum class QuestionAnswer { Yes, No, Cancel };
