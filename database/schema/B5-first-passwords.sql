-- The users whose password an administrator set (their first one, or a new one after they forgot
-- it) and who have not changed it themselves yet (PostgreSQL with the users' own roles): such a
-- role is in no group until it changes its password through insa_change_password.
CREATE TABLE ZZ_FIRST_PASSWORD (
  EMP_NO VARCHAR(20) NOT NULL,
  SET_AT VARCHAR(19),
  CONSTRAINT PK_ZZ_FIRST_PASSWORD PRIMARY KEY (EMP_NO)
);
