#pragma once

class OWCommandArguments;

// `belvane --labels-pdf FILE [--room NAME] [--building NAME] [--layout NAME]`.
namespace OWLabelsCommands {

int labelsPdf(const OWCommandArguments &arguments);

} // namespace OWLabelsCommands
