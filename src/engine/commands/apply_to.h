// The reach of a command that can change one object or all objects of its kind, as the user's answer to
// the three-way question decides. The question itself belongs to the window; commands take the answer.

#pragma once

namespace tovami {

enum class ApplyTo { Selected, All };

}  // namespace tovami
