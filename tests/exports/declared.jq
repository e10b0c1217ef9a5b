# From Clang's syntax tree of the exported headers: "symbol NAME" for each function and variable that
# they leave to a library, "inline NAME" for each that they define, and "class NAME" for each class.

def declarations:
    .inner[]? | ., (select(.kind | test("^(Namespace|LinkageSpec|CXXRecord|Friend)Decl$")) | declarations);

def definedInHeader:
    .isImplicit or .inline or .constexpr or .pure or .explicitlyDeleted or .explicitlyDefaulted
    or .init or any(.inner[]?; .kind == "CompoundStmt" or .kind == "CXXTryStmt");

[declarations]
| (map(select(.mangledName)) | group_by(.mangledName)[]
   | "\(if any(definedInHeader) then "inline" else "symbol" end) \(.[0].mangledName)"),
  (.[] | select(.completeDefinition or .kind == "ClassTemplateDecl") | "class \(.name)")
