-- @postgres
-- The database's own sign-in and key settings on a shared server (PostgreSQL only: an embedded
-- database is one workstation's, guarded by its operating-system account).
-- Database roles of the program's users: when this table has its row, every user of ZA010MS
-- has a login role ROLE_PREFIX || EMP_NO, and grants and row rules follow the program's rights.
CREATE TABLE ZZ_DB_ROLES (
  ID INTEGER NOT NULL,
  ROLE_PREFIX VARCHAR(20) NOT NULL,
  CONSTRAINT PK_ZZ_DB_ROLES PRIMARY KEY (ID),
  CONSTRAINT CK_ZZ_DB_ROLES_ONE CHECK (ID = 1)
);

-- @postgres
-- The personal-data key (encKey || macKey, hex) kept on the server, readable only by the owner
-- of the functions that protect and reveal personal values.
CREATE TABLE ZZ_PD_KEY (
  ID INTEGER NOT NULL,
  KEY_HEX VARCHAR(128) NOT NULL,
  CONSTRAINT PK_ZZ_PD_KEY PRIMARY KEY (ID),
  CONSTRAINT CK_ZZ_PD_KEY_ONE CHECK (ID = 1)
);
