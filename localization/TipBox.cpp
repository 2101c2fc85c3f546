// The techniques box replaces this file.
