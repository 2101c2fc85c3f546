// The language object's sources replace this file.
