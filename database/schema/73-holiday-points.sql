-- Outlets and menus of the resort's sales system, with the columns the coupon base and its
-- pickers read. Local tables that an installation fills from that system (or, on PostgreSQL,
-- replaces by views of it); the holiday-point screens only read them.
CREATE TABLE JA010MS (
  UPJANG_CODE VARCHAR(4) NOT NULL,
  UPJANG_NAME VARCHAR(50),
  UPJANG_TYPE VARCHAR(10),
  CONSTRAINT PK_JA010MS PRIMARY KEY (UPJANG_CODE)
);

CREATE TABLE JB010MS (
  UPJANG_CODE VARCHAR(4) NOT NULL,
  MENU_CODE VARCHAR(10) NOT NULL,
  MENU_NAME VARCHAR(100),
  UNIT_AMT NUMERIC(15),
  MENU_ITEM1 VARCHAR(10),
  MENU_ITEM2 VARCHAR(10),
  MENU_ITEM3 VARCHAR(10),
  MENU_ITEM4 VARCHAR(10),
  MENU_ITEM5 VARCHAR(10),
  CONSTRAINT PK_JB010MS PRIMARY KEY (UPJANG_CODE, MENU_CODE)
);
